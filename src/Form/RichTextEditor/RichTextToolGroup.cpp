/*
 * Turns a flat list of tools into the groups a toolbar shows. typeOf() gives each tool exactly one
 * group type, and toolbarGroups() collects the tools by that type, sorts the alignments and then
 * reads the collected lists out in a fixed order. A new group type therefore needs both a case in
 * typeOf() and a place in that order.
 */
#include "Form/RichTextEditor/RichTextToolGroup.h"

#include <algorithm>
#include <map>

namespace plexora {

using RIRavaRodidirov::RichTextTool;
using Type = RichTextToolGroup::Type;

Type RichTextToolGroup::typeOf(RichTextTool tool) {
    switch (tool) {
        case RichTextTool::bold:
        case RichTextTool::italic:
        case RichTextTool::underline:
        case RichTextTool::strikethrough:
            return Type::fontAttributes;
        case RichTextTool::fontfamily:
        case RichTextTool::fontsize:
        case RichTextTool::fontcolor:
        case RichTextTool::bgcolor:
            return Type::fontProperties;
        case RichTextTool::outdent:
        case RichTextTool::indent:
            return Type::indents;
        case RichTextTool::removeformat:
            return Type::removeFormat;
        case RichTextTool::justifyleft:
        case RichTextTool::justifyright:
        case RichTextTool::justifyfull:
        case RichTextTool::justifycenter:
            return Type::alignments;
        case RichTextTool::link:
            return Type::url;
        case RichTextTool::table:
            return Type::table;
        case RichTextTool::inserthorizontalrule:
            return Type::horizontalRule;
        case RichTextTool::insertunorderedlist:
        case RichTextTool::insertorderedlist:
            return Type::lists;
        case RichTextTool::subscript:
        case RichTextTool::superscript:
            return Type::subSuper;
        case RichTextTool::code:
        case RichTextTool::insertHTML:
            return Type::inserts;
        case RichTextTool::quote:
            return Type::quote;
    }
    // A value outside the cases lands among the inserts rather than being lost.
    return Type::inserts;
}

std::vector<RichTextToolGroup> toolbarGroups(const std::vector<RichTextTool>& tools) {
    std::map<Type, std::vector<RichTextTool>> lists;
    // The first tool of a type creates its list. Tools are appended as they come, so input order
    // is kept and a duplicate appears twice.
    for (const auto tool : tools) lists[RichTextToolGroup::typeOf(tool)].push_back(tool);
    const auto alignmentKey = [](RichTextTool tool) {
        switch (tool) {
            case RichTextTool::justifyleft:
                return 0;
            case RichTextTool::justifycenter:
                return 1;
            case RichTextTool::justifyright:
                return 2;
            // justifyfull takes this branch and so sorts last.
            default:
                return 3;
        }
    };
    // find() adds no empty entry when there are no alignments. Given full, right, left, the keys
    // 3, 2, 0 sort to left, right, full.
    if (auto alignments = lists.find(Type::alignments); alignments != lists.end()) {
        std::stable_sort(alignments->second.begin(), alignments->second.end(),
                         [&](RichTextTool a, RichTextTool b) { return alignmentKey(a) < alignmentKey(b); });
    }
    // The map would iterate in the enum's declaration order, which starts with fontProperties, so
    // this table decides instead. A type left out of it would vanish from the toolbar along with
    // its tools.
    static constexpr Type order[] = {Type::fontAttributes, Type::fontProperties, Type::removeFormat,
                                     Type::alignments,     Type::indents,        Type::lists,
                                     Type::horizontalRule, Type::table,          Type::url,
                                     Type::subSuper,       Type::quote,          Type::inserts};
    std::vector<RichTextToolGroup> groups;
    // For link, bold, italic this yields fontAttributes with bold and italic, then url with link.
    for (const auto type : order) {
        const auto found = lists.find(type);
        if (found != lists.end() && !found->second.empty()) groups.push_back({type, found->second});
    }
    return groups;
}

}  // namespace plexora
