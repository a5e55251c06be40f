#pragma once
// A level reduced to its cells: the boxes' grids and the baskets' goods, with no scene, physics or
// engine behind them. A tap lands a good by the same rule as BaseBoxGrid::PlaceObject (lowest
// layer on which some footprint covering the tapped column fits, then the snuggest footprint,
// collection order among equals), so a sequence of taps that wins here wins the built level; the
// level checker replays every sequence on the real grid before it calls a level winnable.
//
// Plain data, copied freely: searches and simulated players on many threads each work on their
// own PackState. A state allocates only when it is built; taps and take-backs do not.
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/ObjectData.h"

namespace pw {

class LevelData;

struct PackModel {
    struct Box {
        int sizeX = 1, sizeY = 1, sizeZ = 1;
        int kind = 0;  ///< index of the first box of the level made from the same template
    };
    struct Good {
        ObjectData block;  ///< its block in cells
        int count = 0;     ///< goods in the basket
    };
    std::vector<Box> boxes;   ///< BoxDatas order
    std::vector<Good> goods;  ///< one per basket, row order

    int TotalGoods() const;
    long GoodsCells() const;
    long BoxCells() const;

    /// The model of a loaded level (its box templates' grids and its goods' blocks). Empty boxes
    /// or goods when the level's templates are missing what the game would need.
    static PackModel Of(const LevelData& level);
};

/// One player step: select basket `basket` (row order), tap column (x, y) of box `box`.
struct PackMove {
    int basket = 0, box = 0, x = 0, y = 0;
    bool operator==(const PackMove&) const = default;
};

/// Where a tap landed: the good's origin cell in its box.
struct PackLanding {
    int box = 0, x = 0, y = 0, z = 0;
    bool operator==(const PackLanding&) const = default;
};

class PackState {
public:
    explicit PackState(const PackModel& model);

    const PackModel& model() const { return *m_model; }
    /// Goods still in basket `basket`.
    int Left(int basket) const { return m_left[size_t(basket)]; }
    int Placed() const { return int(m_stack.size()); }
    bool Won() const { return m_placedTotal == m_total; }
    int Total() const { return m_total; }

    /// A tap on column (x, y) of box `box` with basket `basket` selected: places one of its goods
    /// where the grid puts it. False when the basket is empty or the good fits nowhere there.
    bool Tap(int basket, int box, int x, int y, PackLanding* out = nullptr);
    /// Takes the last placed good back into its basket.
    void TakeBack();

    /// Distinct landing spots of basket `basket` over every column of every box, each with the
    /// first column that reaches it, in box, row, column order; `out` is cleared first.
    struct Option {
        PackLanding at;
        int x = 0, y = 0;  ///< the column tapped
    };
    void Options(int basket, std::vector<Option>& out);
    /// True when some column of some box takes a good of basket `basket`.
    bool CanPlace(int basket);

    /// How snugly a good of basket `basket` sits at `at`: the grid's own footprint priority (walls
    /// and neighbours around its bottom layer, a bonus for resting on one good).
    int Snugness(int basket, const PackLanding& at) const {
        return Priority(at.box, at.x, at.y, at.z, m_model->goods[size_t(basket)].block, basket);
    }

    /// Free cells over every box.
    long FreeCells() const { return m_free; }
    /// Some good of a non-empty basket finds no free block of its size anywhere (cells only fill
    /// up, so it never will), or the free cells cannot hold what is left.
    bool Hopeless() const;
    /// Occupancy hash: which basket fills each cell and which cells share a good (numbered by
    /// first appearance), boxes of one template interchangeable.
    uint64_t Hash() const;

private:
    int Index(int box, int x, int y, int z) const {
        const PackModel::Box& b = m_model->boxes[size_t(box)];
        return m_offset[size_t(box)] + (x * b.sizeY + y) * b.sizeZ + z;
    }
    bool FreeBlock(int box, int x, int y, int z, const ObjectData& od) const;
    int Priority(int box, int x, int y, int z, const ObjectData& od, int basket) const;
    uint64_t BoxHash(int box) const;

    struct Placement {
        int basket = 0, good = 0;
        PackLanding at;
    };
    const PackModel* m_model;
    std::vector<int> m_offset;       // first cell of each box
    std::vector<int> m_cell;         // 0: empty, else the placed good's id (its stack index + 1)
    std::vector<int> m_left;         // per basket
    std::vector<Placement> m_stack;  // placement order
    std::vector<char> m_seen;        // scratch for Options
    mutable std::vector<int> m_ids;  // scratch for hashing
    int m_total = 0, m_placedTotal = 0;
    long m_free = 0;
};

}  // namespace pw
