#pragma once
// A persisted ordered list of 32-bit integers (duplicates allowed), stored as a string entry of
// decimals joined by "|": the list 0, 3, 7 is the text "0|3|7", the empty list the empty text.
//
// Reading is forgiving: blank pieces are skipped and a piece that is not a 32-bit decimal (letters,
// out of range) reads as 0, so "1||x| 4" is 1, 0, 4. Init rewrites the entry in this clean form.
// Change the list only through Add, Remove, Clear and RemoveDuplicate; each one saves and notifies.
#include <string>
#include <string_view>
#include <vector>

#include "framework/AttrValue.h"

namespace pw {

class IntListAttrValue : public AttrValue<IntListAttrValue, std::vector<int>, std::string> {
public:
    /// `defaultValue` is a text in the list format.
    using AttrValue::AttrValue;

    /// Appends `v` (even when already present), then saves.
    void Add(int v);
    /// Removes the first element equal to `v`, if any, then saves (also when nothing was removed).
    void Remove(int v);
    /// Empties the list, then saves.
    void Clear();
    /// Keeps only the first occurrence of each value, in their order, then saves.
    void RemoveDuplicate();
    /// Writes the list to the store in the list format, then notifies.
    void Save() { WriteThrough(); }
    /// True when the list holds `v`.
    bool Contains(int v) const;

    /// The elements of a list text, read as described above.
    static std::vector<int> Parse(std::string_view text);
    /// The list text of `values`.
    static std::string Format(const std::vector<int>& values);

private:
    friend class AttrValue<IntListAttrValue, std::vector<int>, std::string>;
    static std::vector<int> Load(const std::string& name, const std::string& defaultValue);
    static void Store(const std::string& name, const std::vector<int>& value);
};

}  // namespace pw
