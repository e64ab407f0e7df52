#pragma once
// What the editor adds to the core library's rich text tools: the command
// under which the page reports a tool's state, its toolbar icon, and what a
// tap on its button does.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

// The page's command name; empty for tools the page is never asked about.
std::string htmlStyleName(RIRavaRodidirov::RichTextTool tool);
// The tool's icon asset name ("ic_rte_bold").
std::string imageName(RIRavaRodidirov::RichTextTool tool);
// The icon as a template image; none when the bundle lacks it.
std::shared_ptr<UIKit::UIImage> image(RIRavaRodidirov::RichTextTool tool);
// The tools that open an input screen of the editor screen's; the others format at once.
bool opensInputScreen(RIRavaRodidirov::RichTextTool tool);

}  // namespace plexora
