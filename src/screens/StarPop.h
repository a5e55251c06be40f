#pragma once
// The answer to reaching a star on the HUD's progress bar: the star punches up in size and
// settles, and a ring of small gold glints flies out of it and fades. Made on a star image on
// first use (StarPop::Of) and reused; the glints are children of the star.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Image;

class StarPop final : public BehaviourOf<StarPop> {
public:
    static constexpr float kPunchScale = 1.7f;     ///< the star's size at the top of the punch
    static constexpr float kPunchSeconds = 0.12f;  ///< up
    static constexpr float kSettleSeconds = 0.3f;  ///< back, with a little overshoot
    static constexpr int kGlints = 8;
    static constexpr float kGlintReach = 95;  ///< canvas units the glints fly out
    static constexpr float kGlintSeconds = 0.45f;

    /// The pop of star image `star`, made on the first call.
    static StarPop& Of(Image& star);
    /// Plays the pop (again from the start when it is still running).
    void Pop();
    /// Pops played so far.
    int pops() const { return m_pops; }

    void RemapRefs(const CloneMap& map) override;

private:
    void MakeGlints();

    std::vector<Ref<Image>> m_glints;
    int m_pops = 0;
};

}  // namespace pw
