#pragma once
// A start-up module of Analysis: one outside SDK brought up at launch.

namespace pw {

class IAnalysis {
public:
    virtual ~IAnalysis() = default;
    virtual void Init() = 0;
};

}  // namespace pw
