// Every button the player can press clicks, exactly once per press: the canvas's own buttons and
// those of every screen the game makes later, whether or not the button's handler also asks for
// the click itself.
#include "screens/UIButtonAudioRegister.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "screens/ScreenFixture.h"

namespace pw::test {
namespace {

class UIButtonAudioRegisterTest : public ScreenFixture {
protected:
    int Clicks() const { return journal.SoundsOf("PopUp"); }
};

TEST_F(UIButtonAudioRegisterTest, EveryButtonOfEveryScreenClicksOncePerPress) {
    // Every screen as the game makes it: a copy of its template on the popup layer.
    const std::vector<std::string> screens = engine.templates().Names("UI/");
    ASSERT_FALSE(screens.empty());
    for (const std::string& name : screens) Instantiate(*engine.templates().Find(name), ui->Popup.get());
    engine.Frames(2);

    std::vector<Ref<Button>> buttons;
    for (Scene* scene : engine.scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<Button*> found;
            root->GetComponentsInChildren<Button>(found, true);
            buttons.insert(buttons.end(), found.begin(), found.end());
        }
    ASSERT_GT(buttons.size(), screens.size());
    int pressed = 0;
    for (const Ref<Button>& ref : buttons) {
        Button* button = ref.get();
        if (!button) continue;  // gone with a screen an earlier press closed
        const std::string path =
            button->transform().parent()
                ? button->transform().parent()->gameObject().name() + "/" + button->gameObject().name()
                : button->gameObject().name();
        engine.Step();
        journal.Mark();
        button->onClick.Invoke();
        EXPECT_EQ(Clicks(), 1) << path;
        ++pressed;
    }
    EXPECT_GT(pressed, 0);
}

}  // namespace
}  // namespace pw::test
