#pragma once
// Runs every tween. Engine-facing part; the tween API is added on top.
namespace pw {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    /// Engine slot: advances every tween by the frame's time.
    void Update();
};

}  // namespace pw
