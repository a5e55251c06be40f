/*
 * Shows how far the player got in a level. RefreshResultUI reads level and progress from the
 * GamePlay singleton, passes them through SetLevel and SetProgresss, then picks the result line.
 * Text helpers and the bar skip unset references, so a layout may leave parts out.
 */
#include "screens/ProgressUI.h"

#include <algorithm>
#include <string>

#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pw {
namespace {

void SetLabel(const Ref<Text>& t, const std::string& s) {
    if (Text* p = t.get()) p->SetText(s);
}

void SetShown(const Ref<Text>& t, bool shown) {
    if (Text* p = t.get()) p->gameObject().SetActive(shown);
}

}  // namespace

void ProgressUI::RemapRefs(const CloneMap& map) {
    for (Ref<Text>* t :
         {&CurrLevelNum1, &CurrLevelNum2, &NextLevelNum1, &NextLevelNum2, &CompletedText, &CleardText})
        map.Remap(*t);
    map.Remap(ProgressBar);
}

void ProgressUI::SetLevel(int lv) {
    const std::string cur = std::to_string(lv), next = std::to_string(lv + 1);
    SetLabel(CurrLevelNum1, cur);
    SetLabel(CurrLevelNum2, cur);
    SetLabel(NextLevelNum1, next);
    SetLabel(NextLevelNum2, next);
}

void ProgressUI::SetProgresss(float p) {
    const float t = std::clamp(p, 0.0f, 1.0f);
    // Maps progress onto the range: with a range of 0.1 to 0.9, progress 0.25 fills 0.1 + 0.8 *
    // 0.25 = 0.3.
    if (Image* bar = ProgressBar.get())
        bar->SetFillAmount(ProgressBarRange.first + (ProgressBarRange.second - ProgressBarRange.first) * t);
}

void ProgressUI::RefreshResultUI(bool succ) {
    GamePlay* gp = GamePlay::Instance;
    // Without a controller the widget falls back to level 1 at zero progress.
    const int level = gp ? gp->CurrentLevel() : 1;
    const float progress = gp ? gp->Progress() : 0;
    SetLevel(level);
    SetProgresss(progress);
    SetShown(CleardText, succ);
    SetShown(CompletedText, !succ);
    if (succ)
        SetLabel(CleardText, "Level " + std::to_string(level) + " cleared!");
    else
        SetLabel(CompletedText, std::to_string(static_cast<int>(progress * 100)) + "% completed");
}

}  // namespace pw
