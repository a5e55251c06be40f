/*
 * Runs the popup from its opening to its close. Start draws the stored progress and plays the
 * opening, whose end adds one step to the stored value and tweens the bar up to it. OnProgressEnd
 * then either offers a skin through ShowReward or shows the note and starts a timed close. The
 * buttons, the timer and the earned video all leave through Next, which m_done lets run only once.
 * The stored progress is the real value; m_progress is just what the bar shows.
 */
#include "screens/SkinReward.h"

#include <algorithm>
#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "gameplay/SkinLook.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/SkinManager.h"
#include "profile/User.h"
#include "screens/SkinPicture.h"
#include "screens/UIManager.h"

namespace pw {
namespace {

// Without a controller the popup behaves as on level 1.
int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

constexpr int kFreeSkinLevel = 5, kFreeSkin = 1;
constexpr int kVideoSkinLevel = 9, kVideoSkin = 14;

}  // namespace

// Both bounds are inclusive: level 5 still works towards skin 1, level 6 already towards skin 14,
// and level 10 gives -1.
int SkinReward::SkinEarnedBy(int level) {
    if (level <= kFreeSkinLevel) return kFreeSkin;
    if (level <= kVideoSkinLevel) return kVideoSkin;
    return -1;
}

std::string SkinReward::WinsLeftNote(int progress) {
    // Rounds the missing percent up to whole steps: progress 25 leaves 75, and (75 + 24) / 25
    // gives 3 wins; progress 0 gives 124 / 25 = 4. The lower bound of 1 keeps a full bar from
    // reading "0 more levels".
    const int left = std::max(1, (100 - std::clamp(progress, 0, 100) + kStep - 1) / kStep);
    return "Win " + std::to_string(left) + (left == 1 ? " more level" : " more levels") + " to get it!";
}

void SkinReward::RemapRefs(const CloneMap& map) {
    map.Remap(Ani);
    map.Remap(ProgressBar);
    map.Remap(ProgressText);
    map.Remap(Picture);
    map.Remap(SkinName);
    map.Remap(BtnVideo);
    map.Remap(BtnFree);
    map.Remap(BtnNoThank);
    map.Remap(BtnContinue);
    map.Remap(TouchMask);
    map.Remap(Title);
    map.Remap(Note);
}

void SkinReward::Start() {
    SetShown(TouchMask, false);
    SetShown(BtnNoThank, false);
    SetShown(BtnVideo, false);
    SetShown(BtnFree, false);
    SetShown(BtnContinue, false);
    SetShown(Note, true);
    if (Text* t = Title.get()) t->SetText("NEXT SKIN");
    m_skinId = SkinEarnedBy(CurrentLevel());
    const SkinLook* look = SkinLook::Find(m_skinId);
    if (SkinPicture* pic = Picture.get()) {
        // A skin without a look hides the picture, and its name below becomes empty.
        pic->gameObject().SetActive(look != nullptr);
        pic->Show(m_skinId);
    }
    if (Text* t = SkinName.get()) t->SetText(look ? look->Name : std::string());
    // This is the value from before the current win; the new step is added only when the opening
    // ends, so the player sees the bar move.
    SetProgress(Game::User().SkinRewardProgress.Value());
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_SkinReward(CurrentLevel());
    Animator* a = Ani.get();
    // With no animator or no "Open" state there is no opening whose end could start the fill, so
    // it starts right away.
    if (a && a->HasState("Open"))
        a->Play("Open");
    else
        OnOpenAnimFinish();
}

void SkinReward::SetProgress(int v) {
    m_progress = v;
    if (Image* bar = ProgressBar.get())
        bar->SetFillAmount(std::clamp(static_cast<float>(v) / 100.0f, 0.0f, 1.0f));
    if (Text* t = ProgressText.get()) t->SetText(std::to_string(v) + "%");
}

void SkinReward::OnAnimEnd() {
    // The state is checked so that the end of another state, such as "Reward", does not start the
    // fill.
    if (Ani && Ani->currentState() == "Open") OnOpenAnimFinish();
}

void SkinReward::OnOpenAnimFinish() {
    // Keeps one showing from adding its step twice.
    if (m_opened) return;
    m_opened = true;
    IntAttrValue& stored = Game::User().SkinRewardProgress;
    // The step is stored before the tween starts, so it counts even if the popup goes away while
    // the bar is filling. The cap follows the addition: 75 becomes 100, and 90 becomes 115 and
    // then 100.
    stored.SetValue(stored.Value() + kStep);
    stored.SetValue(std::min(100, stored.Value()));
    // The tween's callbacks reach the popup through this reference and check it each time, because
    // they run later than this method.
    Ref<SkinReward> self(this);
    Tween::Int([self] { return self ? self->m_progress : 0; },
               [self](int v) {
                   if (SkinReward* s = self.get()) s->SetProgress(v);
               },
               stored.Value(), FillDura, this)
        .OnComplete([self] {
            if (SkinReward* s = self.get()) s->OnProgressEnd();
        });
}

void SkinReward::OnProgressEnd() {
    IntAttrValue& stored = Game::User().SkinRewardProgress;
    SetProgress(stored.Value());
    if (stored.Value() >= 100) {
        // The bar is spent as soon as it is full, before the level is looked at, so declining the
        // skin does not bring the progress back. The popup still shows 100%, because SetProgress
        // ran before the reset.
        stored.SetValue(0);
        const int level = CurrentLevel();
        if (level == kFreeSkinLevel) {
            m_skinId = kFreeSkin;
            ShowReward();
            return;
        }
        if (level == kVideoSkinLevel) {
            m_skinId = kVideoSkin;
            ShowReward();
            return;
        }
    }
    // Nothing given this time: a moment to see the skin and how far off it is.
    if (Text* t = Note ? Note->GetComponent<Text>() : nullptr) t->SetText(WinsLeftNote(stored.Value()));
    SetShown(BtnContinue, true);
    // The timer goes by the name "Next" so that Next can cancel it when CONTINUE is tapped first.
    Invoke("Next", kHoldAfterFill, [this] { Next(); });
}

void SkinReward::ShowReward() {
    if (Animator* a = Ani.get()) a->Play("Reward");
    SetShown(Note, false);
    if (Text* t = Title.get()) t->SetText("NEW SKIN");
    // OnProgressEnd comes here only on the two reward levels, so a level above 5 means the video
    // offer. There the decline button waits for kNoThankDelay; with the free skin it shows at
    // once.
    if (CurrentLevel() > kFreeSkinLevel) {
        SetShown(BtnFree, false);
        SetShown(BtnVideo, true);
        SetShown(BtnNoThank, false);
        Invoke("ShowNoThank", kNoThankDelay, [this] { ShowNoThank(); });
    } else {
        SetShown(BtnFree, true);
        SetShown(BtnVideo, false);
        SetShown(BtnNoThank, true);
    }
}

void SkinReward::ShowNoThank() { SetShown(BtnNoThank, true); }

// Puts on and unlocks m_skinId, which OnProgressEnd has set to the skin of the reward level.
void SkinReward::Take() {
    // Worn and unlocked reach the store together or not at all.
    PlayerPrefs::Batch batch;
    Game::User().CoinSkin.SetValue(m_skinId);
    Game::SkinManager().UnlockSkin(m_skinId);
}

void SkinReward::OnClickFreeGet() {
    if (m_done) return;
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_SkinReward_Click(CurrentLevel());
    Take();
    Next();
}

void SkinReward::OnClickGet() {
    if (m_done) return;
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
    Ref<SkinReward> self(this);
    Ads::ShowRewarded(AdPlacement::CoinSkin, Ads::MarkLevel::WhenRewarded, CurrentLevel(),
                      [self](bool isReqSucc, bool isRewarded, Advertiser) {
                          SkinReward* s = self.get();
                          // The result comes through a callback, by which time the popup may be
                          // gone or already closed by another button; the skin is given only for
                          // an earned video while the popup is still open.
                          if (!s || !isReqSucc || !isRewarded || s->m_done) return;
                          if (GAWrapper* ga = GAWrapper::Instance) ga->PE_CarSkinClick(CurrentLevel());
                          // Stops the delayed decline button from coming back after the skin has
                          // been earned.
                          s->CancelInvoke("ShowNoThank");
                          SetShown(s->BtnNoThank, false);
                          SetShown(s->TouchMask, true);
                          s->Take();
                          s->Next();
                      });
    // Counts the tap whatever becomes of the video; PE_CarSkinClick above is sent only once the
    // reward is earned.
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_SkinReward_Click(CurrentLevel());
}

void SkinReward::OnClickNoThank() {
    if (m_done) return;
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
    SetShown(TouchMask, true);
    Next();
}

void SkinReward::OnClickContinue() {
    if (m_done) return;
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
    SetShown(TouchMask, true);
    Next();
}

void SkinReward::Next() {
    // CONTINUE, the hold timer and the video callback can compete to close the popup; the first
    // one wins and later calls do nothing.
    if (m_done) return;
    m_done = true;
    CancelInvoke("Next");
    // From here on only the controller and the UI manager are used, no members of the popup.
    Destroy(&gameObject());
    GamePlay* gp = GamePlay::Instance;
    // In its own scene the controller's win sequence waits on it: closing the scene lets the
    // sequence open the level-complete screen and raise the level, in that order.
    if (gp && gp->m_ShowSkinReward) {
        gp->CloseSkinReward();
        return;
    }
    // Without the controller's own scene nothing is waiting for the popup, so it opens the
    // level-complete screen itself.
    if (UIManager* ui = UIManager::Instance) ui->ShowSuccScreen();
}

void SkinReward::NextLevel() {
    if (GamePlay* gp = GamePlay::Instance) gp->CloseSkinReward();
}

}  // namespace pw
