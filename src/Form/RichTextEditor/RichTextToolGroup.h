#pragma once
// Related tools that stand side by side on the toolbar, and the field's tool
// list turned into groups in the toolbar's fixed order.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <vector>

namespace plexora {

struct RichTextToolGroup {
    enum class Type {
        fontProperties,
        fontAttributes,
        alignments,
        removeFormat,
        subSuper,
        inserts,
        lists,
        url,
        table,
        horizontalRule,
        quote,
        indents
    };
    Type type = Type::fontAttributes;
    std::vector<RIRavaRodidirov::RichTextTool> tools;
    bool operator==(const RichTextToolGroup&) const = default;

    static Type typeOf(RIRavaRodidirov::RichTextTool tool);
};

// The tools' groups in toolbar order, empty groups left out; within a group
// the tools keep the list's order, except the alignments (left, centre,
// right, full).
std::vector<RichTextToolGroup> toolbarGroups(const std::vector<RIRavaRodidirov::RichTextTool>& tools);

}  // namespace plexora
