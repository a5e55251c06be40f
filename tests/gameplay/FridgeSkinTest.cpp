// The fridge wears the skin in use: from the start of a level, and at once when the skin changes.
#include "gameplay/FridgeSkin.h"

#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SkinLook.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIBuilder.h"
#include "screens/ScreenTemplates.h"
#include "screens/SkinPicture.h"
#include "screens/SkinReward.h"

namespace pw {
namespace {

class FridgeSkinTest : public test::GameSceneTest {
protected:
    // The fridge is looked up anew at each call, because a rebuilt level has a new one. EXPECT is
    // used since the framework's ASSERT can only stand in functions that return void.
    FridgeSkin& Fridge() {
        FridgeConroller* door = LevelManager::Instance->fridgeController.get();
        EXPECT_NE(door, nullptr);
        return *door->GetComponentInParent<FridgeSkin>();
    }
    /// Every part of the fridge shows the colours of skin `id`.
    void ExpectWears(int id) {
        const SkinLook* look = SkinLook::Find(id);
        ASSERT_NE(look, nullptr);
        FridgeSkin& f = Fridge();
        const struct {
            const char* part;
            const std::vector<Ref<MeshRenderer>>& renderers;
            Color colour;
        } parts[] = {{"body", f.Body, look->Body},
                     {"door", f.Door, look->Door},
                     {"seam", f.Seam, SkinLook::SeamOf(look->Door)},
                     {"handles", f.Handles, look->Handle}};
        // An empty list would pass the inner loop unseen, so it fails first. The colour is read
        // from the shared material, and the seam's expected colour is worked out from the door's.
        for (const auto& p : parts) {
            ASSERT_FALSE(p.renderers.empty()) << p.part;
            for (const Ref<MeshRenderer>& r : p.renderers) {
                ASSERT_TRUE(r) << p.part;
                EXPECT_EQ(r->sharedMaterial()->color, p.colour) << p.part << " of skin " << id;
            }
        }
        EXPECT_EQ(f.worn(), id);
    }
};

TEST_F(FridgeSkinTest, TheLevelStartsInTheSkinInUse) {
    // The skin is chosen before Boot, so the fridge has to read the stored value while it is
    // built; no change is announced afterwards.
    Game::User().CoinSkin.SetValue(9);
    Boot();
    ExpectWears(9);
}

TEST_F(FridgeSkinTest, AChangeOfSkinDressesTheFridgeAtOnceAndTheNextLevelToo) {
    Boot();
    ExpectWears(0);
    // The list ends on 0, so going back to the default is tried as well as leaving it.
    for (int id : {2, 14, 0}) {
        Game::User().CoinSkin.SetValue(id);
        ExpectWears(id);  // the same frame
    }
    Game::User().CoinSkin.SetValue(4);
    gp().Restart();
    player.Frames(2);
    ExpectWears(4);
    // The template's materials stay as authored: each fridge paints its own copies.
    const GameObject* proto = LevelManager::Instance->LevelData->LevelPrefab.get();
    const auto* authored = proto->GetComponent<FridgeSkin>()->Door[0].get();
    // Had the fridge painted the template's material itself, the template's door would now show
    // skin 4, and so would every fridge copied from it.
    EXPECT_NE(authored->sharedMaterial()->color, SkinLook::Find(4)->Door);
}

// The shop's cells and preview and the skin reward popup: for every skin, each part of the picture
// has exactly the colour of that part of the fridge in the level.
TEST_F(FridgeSkinTest, EveryPictureOfASkinHasTheFridgesColours) {
    Boot();
    UIBuilder canvas = UIBuilder::Canvas("Pictures");
    const struct {
        const char* where;
        SkinPicture* picture;
    } pictures[] = {
        {"the shop",
         Instantiate(*Engine::Get().templates().Find(ScreenTemplates::kSkinPicture), &canvas.transform())
             ->GetComponent<SkinPicture>()},
        {"the skin reward",
         Instantiate(*Engine::Get().templates().Find(ScreenTemplates::kSkinReward), &canvas.transform())
             ->GetComponent<SkinReward>()
             ->Picture.get()},
    };
    int skins = 0;
    // Skin numbers run from 0 without gaps, and the loop ends at the first number that has no
    // look. The count after the loop guards against an early end that would leave skins
    // uncompared.
    for (int id = 0; SkinLook::Find(id); ++id, ++skins) {
        Game::User().CoinSkin.SetValue(id);
        FridgeSkin& f = Fridge();
        for (const auto& [where, pic] : pictures) {
            ASSERT_NE(pic, nullptr) << where;
            pic->Show(id);
            const struct {
                const char* part;
                const std::vector<Ref<MeshRenderer>>& fridge;
                std::vector<Ref<Image>> picture;
            } parts[] = {{"body", f.Body, {pic->Body}},
                         {"door", f.Door, {pic->Door}},
                         {"seam", f.Seam, {pic->Seam}},
                         {"handles", f.Handles, {pic->Handle, pic->FreezerHandle}}};
            // One fridge part may face several images: the single handle colour must appear on
            // both the main and the freezer handle. The fridge's first renderer stands for its
            // part here; ExpectWears compares the rest.
            for (const auto& p : parts)
                for (const Ref<Image>& img : p.picture) {
                    ASSERT_TRUE(img && !p.fridge.empty()) << p.part;
                    EXPECT_EQ(img->color(), p.fridge[0]->sharedMaterial()->color)
                        << p.part << " of skin " << id << " in " << where;
                }
        }
    }
    EXPECT_GE(skins, 16) << "every shipped skin was compared";
    Destroy(canvas.go());
}

TEST_F(FridgeSkinTest, AnUnknownSkinIsNamedAndTheDefaultIsWorn) {
    Boot();
    Game::User().CoinSkin.SetValue(3);
    // Skin 3 is worn first, so falling back to 0 is a visible change. From the default, a fridge
    // that simply ignored the unknown number would pass too.
    Game::User().CoinSkin.SetValue(99);
    EXPECT_TRUE(log.Contains("no skin 99"));
    ExpectWears(0);
}

}  // namespace
}  // namespace pw
