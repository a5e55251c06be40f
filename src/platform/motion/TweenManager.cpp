/*
 * Keeps tween records in reusable slots and steps them once a frame. Update advances the tweens
 * without a parent, and Goto puts a tween at a given time: it waits out the delay, captures the
 * start, then applies a value or, for a sequence, lets RunItems call Goto on the members. Ending
 * and killing both go through Die, which only marks the record. Compact, the last step of Update,
 * resets dead slots and returns them for reuse, so a record keeps its contents while callbacks
 * run.
 */
#include "platform/motion/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pw {
namespace {

// Time summed frame by frame in floats drifts a little below exact sums; 18 frames of 1/60 s must
// finish a 0.3 s tween.
constexpr float kTimeSlack = 1e-4f;

// A target or link that was never assigned does not count; one that was assigned must still exist.
bool Bound(const TweenState& s) {
    return (!s.target.assigned() || s.target) && (!s.link.assigned() || s.link);
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// ---- records ---------------------------------------------------------------------------------

TweenState& TweenManager::Create(TweenState::Kind kind) {
    uint32_t i;
    if (m_free.empty()) {
        i = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back().index = i;
    } else {
        i = m_free.back();
        m_free.pop_back();
    }
    TweenState& s = m_slots[i];
    s.alive = true;
    s.kind = kind;
    s.ease = kind == TweenState::Kind::Sequence ? Ease::Linear : kDefaultEase;
    m_active.push_back(i);
    ++m_live;
    return s;
}

TweenState* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= m_slots.size()) return nullptr;
    TweenState& s = m_slots[index];
    return s.alive && s.generation == generation ? &s : nullptr;
}

size_t TweenManager::ActiveCount() const { return m_live; }

void TweenManager::Die(TweenState& s) {
    if (!s.alive) return;
    s.alive = false;
    // Raised at once, so old handles fail before the slot is reused. Zero is skipped because
    // handles use it for no tween.
    if (++s.generation == 0) s.generation = 1;
    --m_live;
    m_dead.push_back(s.index);
    // A sequence takes its members along, nested ones by recursion. Find passes over those that
    // have already ended.
    for (const TweenState::Item& it : s.items)
        if (TweenState* c = Find(it.index, it.generation)) Die(*c);
}

void TweenManager::Release(TweenState& s) {
    // Keep the slot's identity and its buffers' capacity; everything else starts over. The old
    // callbacks are destroyed here, outside any callback.
    TweenState old;
    std::swap(old, s);
    s.index = old.index;
    s.generation = old.generation;
    s.swings = std::move(old.swings);
    s.swings.clear();
    s.items = std::move(old.items);
    s.items.clear();
}

void TweenManager::Compact() {
    // Releasing may destroy captures whose destructors kill more tweens: walk by index.
    for (size_t k = 0; k < m_dead.size(); ++k) Release(m_slots[m_dead[k]]);
    // Members go as well: Create listed them, but their sequence steps them now.
    std::erase_if(m_active, [this](uint32_t i) {
        const TweenState& s = m_slots[i];
        return !s.alive || s.parent != TweenState::kNoParent;
    });
    // Done after m_active has dropped these slots; otherwise Create could list a reused slot
    // twice, and it would be stepped twice a frame.
    m_free.insert(m_free.end(), m_dead.begin(), m_dead.end());
    m_dead.clear();
}

// ---- running ---------------------------------------------------------------------------------

void TweenManager::Update() {
    const float dt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    // Tweens made by callbacks below join from the next frame on.
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked up by index on each pass, since a callback that makes a tween appends to
        // m_active.
        TweenState& s = m_slots[m_active[i]];
        if (!s.alive || s.parent != TweenState::kNoParent) continue;
        if (!Bound(s)) {
            Die(s);
            continue;
        }
        const float step = s.ignoreTimeScale ? udt : dt;
        // A tween that has not started gets through even with a zero step, so without a delay it
        // captures its start and sets its first value while time stands still.
        if (s.paused || (step <= 0 && s.started)) continue;
        s.position += step;
        Goto(s, s.position);
    }
    Compact();
}

void TweenManager::Goto(TweenState& s, float pos) {
    if (!Bound(s)) return Die(s);
    if (pos + kTimeSlack < s.delay) return;
    const float local = std::max(pos - s.delay, 0.0f);
    // A zero duration is always at its end, so the divisions by duration below are not reached.
    const bool end = local + kTimeSlack >= s.duration;
    const bool sequence = s.kind == TweenState::Kind::Sequence;
    if (!s.started) {
        s.started = true;
        // Stable, so items with the same start time run in the order they were added.
        if (sequence)
            std::stable_sort(s.items.begin(), s.items.end(), [](auto& a, auto& b) { return a.at < b.at; });
        else if (s.get)
            s.from = s.get();
    }
    // The getter is caller code and may have killed this tween.
    if (!s.alive) return;
    if (sequence)
        RunItems(s, end ? s.duration : s.duration * EaseValue(s.ease, local / s.duration));
    else
        Apply(s, local, end);
    if (!s.alive || !end) return;
    // Taken out and the tween marked dead before the call, so a callback that kills this same
    // tween finds it gone and cannot complete it twice.
    auto done = std::move(s.onComplete);
    Die(s);
    if (done) done();
}

void TweenManager::Apply(TweenState& s, float local, bool end) {
    if (!s.set) return;
    const float e = end ? 1.0f : EaseValue(s.ease, local / s.duration);
    switch (s.blend) {
        case TweenState::Blend::Lerp:
            // The end value is set as given, not as a sum that may round.
            s.set(end ? s.to : s.from + (s.to - s.from) * e);
            break;
        case TweenState::Blend::Slerp:
            s.set(end ? s.to
                      : TweenState::Pack(Slerp(TweenState::Unpack(s.from), TweenState::Unpack(s.to), e)));
            break;
        case TweenState::Blend::Shake: {
            if (end || s.swings.empty()) return s.set(s.from);
            // Even time per swing; the ease shapes each swing, not the whole shake.
            const size_t n = s.swings.size();
            // With five swings in 0.5 s, local 0.25 gives x = 2.5 and k = 2: half of the way from
            // swings[1] to swings[2]. Offsets of -12 and 9 then give -1.5 under InOutSine.
            const float x = local / s.duration * static_cast<float>(n);
            // Rounding may bring x up to n, one past the last swing.
            const size_t k = std::min(static_cast<size_t>(x), n - 1);
            const Vector3 a = k ? s.swings[k - 1] : Vector3(0);
            const Vector3 off = a + (s.swings[k] - a) * EaseValue(s.ease, x - static_cast<float>(k));
            // Built on the captured start, so offsets do not pile up; multiplied on the right,
            // they turn about the object's own axes.
            s.set(TweenState::Pack(TweenState::Unpack(s.from) * Euler(off)));
            break;
        }
    }
}

void TweenManager::RunItems(TweenState& s, float local) {
    // Members are sorted by start time, so work that falls into one frame happens in time order.
    // Members cannot be added once the sequence runs, so the list holds still under callbacks.
    for (size_t i = 0; i < s.items.size() && s.alive; ++i) {
        TweenState::Item& it = s.items[i];
        if (local + kTimeSlack < it.at) break;
        if (it.callback) {
            if (!it.fired) {
                // Set before the call: a callback that completes its own sequence comes back
                // through this loop and must not run again.
                it.fired = true;
                it.callback();
            }
        } else if (TweenState* c = Find(it.index, it.generation)) {
            // The member's position is derived from the sequence's time; Goto then takes off the
            // member's own delay.
            Goto(*c, local - it.at);
        }
    }
}

// ---- killing ---------------------------------------------------------------------------------

void TweenManager::Kill(TweenState& s, bool complete) {
    if (!s.alive) return;
    if (complete)
        Goto(s, s.delay + s.duration);
    else
        Die(s);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // A null target would otherwise match the tweens that have none.
    if (!target) return 0;
    auto matches = [target](const TweenState& s) { return s.alive && s.target.get() == target; };
    int n = 0;
    if (!complete) {
        // Dying runs no game code, so one pass suffices.
        for (TweenState& s : m_slots)
            if (matches(s)) {
                Die(s);
                ++n;
            }
        return n;
    }
    // Completion callbacks may start new tweens on the same target; those must survive.
    std::vector<std::pair<uint32_t, uint32_t>> hit;
    for (const TweenState& s : m_slots)
        if (matches(s)) hit.emplace_back(s.index, s.generation);
    // Each is looked up again, as completing one may have killed a later one; that one is not
    // counted.
    for (auto [i, g] : hit)
        if (TweenState* s = Find(i, g)) {
            Kill(*s, true);
            ++n;
        }
    return n;
}

// ---- sequences -------------------------------------------------------------------------------

bool TweenManager::Editable(const TweenState& seq) const {
    assert(seq.kind == TweenState::Kind::Sequence && "only a sequence takes members");
    if (seq.kind != TweenState::Kind::Sequence) return false;
    // The position already grows during the delay, so a sequence that has been stepped is closed
    // to edits even before it starts.
    if (!seq.started && seq.position <= 0) return true;
    Log().error("tweens: a sequence cannot change once it has started");
    return false;
}

bool TweenManager::Insert(TweenState& seq, float at, TweenState& child, bool prepend) {
    if (!Editable(seq)) return false;
    bool nested = &child == &seq;
    // Climbs the chain of parents, so a sequence cannot end up inside itself.
    for (uint32_t p = seq.parent; p != TweenState::kNoParent && !nested; p = m_slots[p].parent)
        nested = p == child.index;
    if (nested || child.parent != TweenState::kNoParent || child.started || child.position > 0) {
        Log().error("tweens: a tween that already runs, or belongs to a sequence, cannot join one");
        return false;
    }
    const float length = child.delay + child.duration;
    if (prepend) {
        // Prepending a 0.2 s tween with a 0.1 s delay to a 0.3 s sequence moves the old items back
        // by 0.3 and makes the duration 0.6.
        for (TweenState::Item& it : seq.items) it.at += length;
        seq.duration += length;
        at = 0;
    }
    // From here on Update passes the child over, and the sequence drives it.
    child.parent = seq.index;
    seq.items.push_back({std::max(at, 0.0f), child.index, child.generation, {}, false});
    seq.lastInsert = std::max(at, 0.0f);
    seq.duration = std::max(seq.duration, seq.lastInsert + length);
    return true;
}

bool TweenManager::InsertCallback(TweenState& seq, float at, std::function<void()> fn) {
    if (!fn || !Editable(seq)) return false;
    at = std::max(at, 0.0f);
    // Index and generation 0 stand for no tween; RunItems recognises the item by its callback.
    seq.items.push_back({at, 0, 0, std::move(fn), false});
    seq.lastInsert = at;
    seq.duration = std::max(seq.duration, at);
    return true;
}

bool TweenManager::AddInterval(TweenState& seq, float seconds, bool prepend) {
    if (!Editable(seq)) return false;
    seconds = std::max(seconds, 0.0f);
    if (prepend) {
        for (TweenState::Item& it : seq.items) it.at += seconds;
        seq.lastInsert = 0;
    } else {
        // An interval adds no item, only length; its start is noted so that Join can line up with
        // it.
        seq.lastInsert = seq.duration;
    }
    seq.duration += seconds;
    return true;
}

}  // namespace pw
