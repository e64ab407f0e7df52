/*
 * Answers questions about a rich text tool through plain switches that keep no state. Two of them
 * turn the tool into a string, one for the page and one for the icon, and image() builds on the
 * icon name to fetch the picture. The string switches have no default label, so a compiler that
 * warns about unhandled enumerators can point out a newly added tool. The check for input screens
 * has a default and gives no such hint.
 */
#include "Form/RichTextEditor/RichTextTool+Options.h"

#include "Constants/SharedAssets.h"

#include "UIKit/UIImage.h"

namespace plexora {

using RIRavaRodidirov::RichTextTool;

// The spellings are those of the browser's document.execCommand commands, so they cannot be
// derived from the enumerator names: bgcolor gives "hiliteColor" and fontcolor gives "foreColor".
std::string htmlStyleName(RichTextTool tool) {
    switch (tool) {
        case RichTextTool::bold:
            return "bold";
        case RichTextTool::italic:
            return "italic";
        case RichTextTool::underline:
            return "underline";
        case RichTextTool::strikethrough:
            return "strikeThrough";
        case RichTextTool::fontfamily:
            return "fontName";
        case RichTextTool::fontsize:
            return "fontSize";
        case RichTextTool::outdent:
            return "outdent";
        case RichTextTool::indent:
            return "indent";
        case RichTextTool::fontcolor:
            return "foreColor";
        case RichTextTool::bgcolor:
            return "hiliteColor";
        case RichTextTool::removeformat:
            return "removeFormat";
        case RichTextTool::justifyleft:
            return "justifyLeft";
        case RichTextTool::justifyright:
            return "justifyRight";
        case RichTextTool::justifyfull:
            return "justifyFull";
        case RichTextTool::justifycenter:
            return "justifyCenter";
        case RichTextTool::inserthorizontalrule:
            return "insertHorizontalRule";
        case RichTextTool::insertunorderedlist:
            return "insertUnorderedList";
        case RichTextTool::insertorderedlist:
            return "insertOrderedList";
        case RichTextTool::subscript:
            return "subscript";
        case RichTextTool::superscript:
            return "superscript";
        // These tools have no command here, so a caller must test for an empty string before using
        // the result as one.
        case RichTextTool::link:
        case RichTextTool::table:
        case RichTextTool::code:
        case RichTextTool::insertHTML:
        case RichTextTool::quote:
            return "";
    }
    // Reached only by a value that matches no case, such as a number cast to the enum.
    return "";
}

// Must match the asset names letter for letter. A misspelling still compiles and only shows up
// when image() looks the name up.
std::string imageName(RichTextTool tool) {
    switch (tool) {
        case RichTextTool::bold:
            return "ic_rte_bold";
        case RichTextTool::italic:
            return "ic_rte_italic";
        case RichTextTool::underline:
            return "ic_rte_underline";
        case RichTextTool::strikethrough:
            return "ic_rte_strike_through";
        case RichTextTool::fontfamily:
            return "ic_rte_fontfamily";
        case RichTextTool::fontsize:
            return "ic_rte_fontsize";
        // The icons are named by direction: outdent points left and indent points right.
        case RichTextTool::outdent:
            return "ic_rte_indent_left";
        case RichTextTool::indent:
            return "ic_rte_indent_right";
        case RichTextTool::fontcolor:
            return "ic_rte_fontcolor";
        case RichTextTool::bgcolor:
            return "ic_rte_font_bgcolor";
        case RichTextTool::removeformat:
            return "ic_rte_erase";
        case RichTextTool::justifyleft:
            return "ic_rte_align_left";
        case RichTextTool::justifyright:
            return "ic_rte_align_right";
        case RichTextTool::justifyfull:
            return "ic_rte_align_justify";
        case RichTextTool::justifycenter:
            return "ic_rte_align_center";
        case RichTextTool::link:
            return "ic_rte_url";
        case RichTextTool::table:
            return "ic_rte_table";
        case RichTextTool::inserthorizontalrule:
            return "ic_rte_breakline";
        case RichTextTool::insertunorderedlist:
            return "ic_rte_unordered_list";
        case RichTextTool::insertorderedlist:
            return "ic_rte_ordered_list";
        case RichTextTool::subscript:
            return "ic_rte_sub_script";
        case RichTextTool::superscript:
            return "ic_rte_super_script";
        case RichTextTool::code:
            return "ic_rte_insert_code";
        case RichTextTool::insertHTML:
            return "ic_rte_insert_html";
        case RichTextTool::quote:
            return "ic_rte_quote";
    }
    return "";
}

std::shared_ptr<UIKit::UIImage> image(RichTextTool tool) {
    // The lookup can come back empty, so it is tested before it is dereferenced, and callers must
    // accept a null image. A template image is drawn in the tint colour of the view that shows it,
    // its own colours ignored.
    const auto asset = sharedAssetsFromRawValue(imageName(tool));
    return asset ? templateImage(*asset) : nullptr;
}

// Not the same split as an empty htmlStyleName(): fontsize has a command and still opens a screen,
// while quote has neither. A tool not listed here counts as formatting at once.
bool opensInputScreen(RichTextTool tool) {
    switch (tool) {
        case RichTextTool::fontfamily:
        case RichTextTool::fontsize:
        case RichTextTool::fontcolor:
        case RichTextTool::bgcolor:
        case RichTextTool::link:
        case RichTextTool::table:
        case RichTextTool::insertHTML:
            return true;
        default:
            return false;
    }
}

}  // namespace plexora
