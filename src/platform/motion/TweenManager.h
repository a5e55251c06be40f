#pragma once
// Runs every tween and sequence. Game code builds tweens through Tween (Tween.h) and Sequence
// (Sequence.h) and edits them through TweenHandle; this is the engine-facing part and the records.
//
// Records live in slots that are reused with a bumped generation, so a handle kept after its tween
// died resolves to nothing. A tween waits out its delay, then captures its start value and runs;
// it dies when it completes, is killed, or its target or linked object is destroyed. Tweens made
// during the tween slot (in a completion callback) first advance in the next frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/motion/Ease.h"

namespace pw {

class GameObject;

/// One tween or sequence as the manager runs it. Values travel as 4-vectors: a float in x, a
/// Vector3 in xyz, a colour in rgba, a rotation as the quaternion's (x, y, z, w).
struct TweenState {
    enum class Kind : uint8_t { Tweener, Sequence };
    enum class Blend : uint8_t { Lerp, Slerp, Shake };
    static constexpr uint32_t kNoParent = ~0u;
    static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion Unpack(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

    /// A sequence member: a tween (by handle) or a callback, placed at `at` seconds.
    struct Item {
        float at = 0;
        uint32_t index = 0, generation = 0;
        std::function<void()> callback;
        bool fired = false;
    };

    uint32_t index = 0;
    uint32_t generation = 1;  ///< bumped when the tween dies
    bool alive = false;
    bool started = false;  ///< the delay is over (a tweener has captured its start value)
    bool paused = false;
    bool ignoreTimeScale = false;
    Kind kind = Kind::Tweener;
    Blend blend = Blend::Lerp;
    Ease ease = kDefaultEase;
    float delay = 0;
    float duration = 0;
    float position = 0;           ///< seconds since it was made (top-level tweens), delay included
    uint32_t parent = kNoParent;  ///< slot of the sequence that drives it
    Ref<Object> target;           ///< dies with it; what Tween::Kill(target) matches
    Ref<GameObject> link;         ///< dies with it
    std::function<void()> onComplete;

    // Tweener.
    Vector4 from{0}, to{0};
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    std::vector<Vector3> swings;  ///< shake: offsets in Euler degrees to pass through, the last one zero

    // Sequence.
    std::vector<Item> items;
    float lastInsert = 0;  ///< where Join places the next tween
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Engine slot: advances every running tween by the frame's game time (real time for those
    /// set to ignore the time scale).
    void Update();

    /// A fresh live record of `kind`, top-level, with the defaults of that kind.
    TweenState& Create(TweenState::Kind kind);
    /// The live record a handle names, or null.
    TweenState* Find(uint32_t index, uint32_t generation);
    /// Stops `s` where it stands; with `complete`, first moves it to its end (sequences run their
    /// remaining callbacks) and calls its completion callback.
    void Kill(TweenState& s, bool complete);
    /// Kills every live tween (sequence members included) whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    // Sequence building; each refuses (logged, false) once the sequence has started.
    /// Places `child` at `at` seconds, or with `prepend` before everything (which moves back).
    bool Insert(TweenState& seq, float at, TweenState& child, bool prepend = false);
    /// Calls `fn` when the sequence reaches `at` seconds.
    bool InsertCallback(TweenState& seq, float at, std::function<void()> fn);
    /// Adds an empty stretch of `seconds` at the end, or with `prepend` at the start.
    bool AddInterval(TweenState& seq, float seconds, bool prepend);
    /// Live tweens, sequence members included.
    size_t ActiveCount() const;

private:
    void Goto(TweenState& s, float pos);
    void Apply(TweenState& s, float local, bool end);
    void RunItems(TweenState& s, float local);
    void Die(TweenState& s);
    void Release(TweenState& s);
    void Compact();
    bool Editable(const TweenState& seq) const;

    std::deque<TweenState> m_slots;  // a deque: records stay put while callbacks add more
    std::vector<uint32_t> m_active;  // top-level tweens in creation order
    std::vector<uint32_t> m_dead;    // died since the last compaction; freed there
    std::vector<uint32_t> m_free;
    size_t m_live = 0;
};

}  // namespace pw
