// The short level-complete banner's template: a ribbon that pops in, holds, and fades away; the
// end of that one animation moves the game on.
#include "platform/core/GameObject.h"
#include "screens/CompleteScreen.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIStyle.h"

namespace pw {
namespace {

using S = UIStyle;

// In, a short hold to read it, out: about 1.6 s in all.
AnimClip BannerClip() {
    AnimClip c;
    c.duration = 1.6f;
    c.scale = {{0, 0.6f}, {0.25f, 1.05f}, {0.35f, 1}, {1.3f, 1}, {1.6f, 0.9f}};
    c.alpha = {{0, 0}, {0.2f, 1}, {1.3f, 1}, {1.6f, 0}};
    return c;
}

}  // namespace

std::unique_ptr<GameObject> ScreenTemplates::BuildCompleteScreen() {
    auto proto = GameObject::CreateDetached(kCompleteScreen);
    UIBuilder root(proto.get());
    root.Stretch();
    auto* screen = root.Add<CompleteScreen>();
    UIBuilder ribbon = root.Child("Ribbon")
                           .At({0.5f, 0.5f}, {0, 120}, {900, 300})
                           .Image(S::Green, UIShape::RoundedRect)
                           .Raycast(false)
                           .Anim("Open", BannerClip());
    screen->Anim = ribbon.go()->GetComponent<Animator>();
    screen->Anim->onStateEnd.AddListener(screen, &CompleteScreen::OnAnimFinish);
    S::Title(ribbon, "Title", "LEVEL COMPLETE!", 40, 56, S::White);
    screen->LevelText = ribbon.Child("LevelText")
                            .At({0.5f, 0}, {0, 90}, {800, 120})
                            .Text("LEVEL 1", 96, S::White)
                            .Raycast(false)
                            .go()
                            ->GetComponent<Text>();
    return proto;
}

}  // namespace pw
