#pragma once
// What the two retry-or-pass screens share: eight seconds to retry the level by a rewarded video;
// declining or letting the time run out counts the level as passed and moves on. The variants
// differ only in how they move on (and the second shows whole seconds and an enemy's shot).
#include <vector>

#include "platform/core/Object.h"
#include "platform/motion/TweenHandle.h"
#include "screens/UIScreen.h"

namespace pw {

class Animator;
class GameObject;
class Image;

class RetryOrPassScreen : public UIScreen {
public:
    static constexpr float kCountdown = 8;     ///< seconds the offer lasts
    static constexpr float kNoThankDelay = 2;  ///< seconds before the decline button shows

    Ref<Animator> Anim;                   ///< open and close animation (states "Open", "Close")
    std::vector<Ref<Animator>> SubAnims;  ///< idle animations, run only while the screen is open
    Ref<Image> CountdownBar;              ///< remaining time, 1 to 0
    Ref<GameObject> BtnNoThank;           ///< the decline button
    bool m_isRetry = false;               ///< a retry video was granted
    bool m_isClose = false;               ///< closing has begun
    TweenHandle m_tweener;                ///< the countdown

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    void ShowNoThank();
    void OnAnimOpen();
    /// Bound to the retry video button.
    void OnClickRetry();
    /// Bound to the decline button.
    void OnClickNoThank();
    void OnCountdownEnd();
    /// Plays the closing animation, once.
    void Close();
    /// End of the "Close" animation: retry the level, or move on.
    void OnAnimClose();
    /// Bound to the animator's end of state: dispatches to OnAnimOpen / OnAnimClose.
    void OnAnimEnd();

protected:
    /// The level was passed (declined or timed out) and the screen has closed.
    virtual void Pass() = 0;
    /// Closing has begun (after the shared steps).
    virtual void OnClosing() {}
};

}  // namespace pw
