#pragma once
// The registry's level module (Game::LevelManager()). It keeps nothing; the level loader of the
// game is LevelManager, a component of the game scene.
namespace pw {

class LevelManager1 {
public:
    /// Does nothing.
    void Init();
};

}  // namespace pw
