#pragma once
// The level-complete screen. Until its reward and ranking are built it shows the level just won with
// its stars and a continue button that builds the next level.
#include <array>
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Sprite.h"
#include "screens/UISingletonScreen.h"

namespace pw {

class Button;
class Image;
class Text;

class SuccScreen final : public BehaviourOf<SuccScreen, UISingletonScreen<SuccScreen>> {
public:
    Ref<Text> LevelText;                 ///< "LEVEL {0}" with the level just won
    std::array<Sprite, 2> StarSprites;   ///< [0] empty star, [1] full star
    std::vector<Ref<Image>> StarImages;  ///< one per star threshold
    Ref<Button> BtnContinue;

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    /// Bound to the continue button: the next level (once; later presses are ignored).
    void OnClickContinue();
};

}  // namespace pw
