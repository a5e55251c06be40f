#pragma once
// The skin reward popup between levels: each showing fills its bar by a quarter; when the bar is
// full on level 5 it offers skin 1 for free, on level 9 skin 14 for a rewarded video (the decline
// button shows 2 s later); on any other level a full bar is lost. It shows the skin being earned,
// in the colours the fridge will wear, with its name; on a level that gives nothing it then says how
// many wins are left and stays a moment (CONTINUE closes it sooner). Then it makes way for the
// level-complete screen. Shown by the game controller in the scene "SkinReward" at the end of the
// win sequence (GameConfig.SkinRewardLevels), or by the registry's ShowSkinReward.
#include <string>

#include "platform/core/Object.h"
#include "platform/motion/TweenHandle.h"
#include "screens/UIScreen.h"

namespace pw {

class Animator;
class GameObject;
class Image;
class SkinPicture;
class Text;

class SkinReward final : public BehaviourOf<SkinReward, UIScreen> {
public:
    Ref<Animator> Ani;  ///< states "Open" (its end calls OnOpenAnimFinish) and "Reward"
    Ref<Image> ProgressBar;
    Ref<Text> ProgressText;    ///< "{0}%"
    Ref<SkinPicture> Picture;  ///< the skin being earned, painted as the fridge will wear it
    Ref<Text> SkinName;        ///< its name
    Ref<GameObject> BtnVideo;
    Ref<GameObject> BtnFree;
    Ref<GameObject> BtnNoThank;
    Ref<GameObject> BtnContinue;  ///< on a level that gives nothing, once the bar has filled
    Ref<GameObject> TouchMask;
    Ref<Text> Title;       ///< "NEXT SKIN" while the bar fills, "NEW SKIN" once it is earned
    Ref<GameObject> Note;  ///< under the bar while nothing is earned yet: how the skin is won
    float FillDura = 1;
    int m_skinId = 0;
    int m_progress = 0;

    static constexpr int kStep = 25;
    static constexpr float kNoThankDelay = 2;
    /// Seconds a popup that gives nothing stays once its bar has filled, unless CONTINUE is tapped.
    static constexpr float kHoldAfterFill = 2.5f;

    /// The skin a win of `level` works towards: the one offered on the next reward level (skin 1 up
    /// to level 5, skin 14 up to level 9); -1 past the last.
    static int SkinEarnedBy(int level);
    /// What the note says once a bar at `progress` percent has filled without a reward.
    static std::string WinsLeftNote(int progress);

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    void SetProgress(int v);
    /// Bound to the animator's state ends: the opening's end advances the bar.
    void OnAnimEnd();
    void OnOpenAnimFinish();
    void OnProgressEnd();
    void ShowReward();
    void ShowNoThank();
    /// Bound to the free button.
    void OnClickFreeGet();
    /// Bound to the video button.
    void OnClickGet();
    /// Bound to the decline button.
    void OnClickNoThank();
    /// Bound to the continue button of a level that gives nothing.
    void OnClickContinue();
    /// Destroys the popup; then the level-complete screen (through the controller when the popup
    /// has its own scene).
    void Next();
    void NextLevel();

private:
    void Take();
    bool m_opened = false;
    bool m_done = false;
};

}  // namespace pw
