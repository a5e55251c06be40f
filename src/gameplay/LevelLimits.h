#pragma once
// Bounds of a level list (docs/levels.md, "Limits"). They keep a hostile or mistyped list from
// asking for grids, piles or searches that no phone could hold; every shipped level is far inside
// them (the largest box is 4x3x3, the fullest level has 33 goods in 8 baskets).

namespace pw {

struct LevelLimits {
    static constexpr int kMaxGridSide = 16;         ///< sizeX/Y/Z of a box, XSize/YSize/ZSize of a good
    static constexpr int kMaxBoxes = 16;            ///< boxes in one level
    static constexpr int kMaxBaskets = 16;          ///< baskets in one level
    static constexpr int kMaxGoodsPerBasket = 100;  ///< CorrespondingObjectLevelCount
    static constexpr int kMaxGoodsPerLevel = 200;   ///< the sum over a level's baskets
};

}  // namespace pw
