#pragma once
// Turns page markup into the page model. The markup:
//
//   <page oneComponent="false" oneByOne="false" cardLayout="true" bgColor="#f2f4f5" htmlAssetsURL="…">
//     <row id="r1" height="120px">
//       <column width="50%" bgColor="#ffffff" singleComponent="false">
//         <panel id="p1" componentId="c1" bgColor="#ffffff">   (or form, chart, report, list,
//           <title text="Orders" color="#000000" size="16" bold="true"/>   snippet, embed, gauge,
//           <panelRow width="fill" height="auto">                 searchBar, arViewer, widget;
//             <panelColumn id="pc1" width="100%" padding="8 12 8 12"        or <row>s of its own)
//                          hAlign="center" vAlign="middle" bgColor="#fff"
//                          borderColor="#ff0000" borderWidth="2" bgImageURL="…">
//               <action type="url" url="…" window="new"/>
//               <bgImage sourceType="url" source="…" size="fit" hAlign="center" vAlign="top"
//                        repeat="no-repeat" overlay="rgba(0,0,0,0.3)"/>
//               <element type="Text" id="t1" value="Hello" color="#000000" size="14px" bold="false"
//                        italic="false" underline="false" uppercase="false" align="left" maxLines="0"
//                        externalData="false" error="false" errorMsg="" renderAsHtml="false"
//                        padding="0" bgColor="#ffffff" cornerRadius="4">
//                 <prefix value="Total:" color="#888888"/> <suffix value="€"/>
//               </element>                  (type Button adds rounded; type Image has imageType
//             </panelColumn>                 icon|url|file, value, color, solid, size, width,
//           </panelRow>                      height; type Blank is empty; a column may hold
//         </panel>                           <panelRow>s instead of an element)
//       </column>
//     </row>
//   </page>
//
// Sizes are "50%", "120px" (or "120"), "auto" or "fill"; paddings are one
// length or four ("top left bottom right"); flags are "true" or "false".
// A list holds columns="2", a template <panel> and <records> of <record>s of
// <value key="Name">Ann</value> (type="number" or type="bool" for others);
// a snippet's HTML is its text. A searchBar holds padding, hAlign, vAlign,
// type="1".."4", rounded, placeholder, text, textSize, buttonTextSize,
// bgColor, searchTarget, reportSearchQueryString, an <action>, a <bgImage>,
// <textStyle bold italic color fillColor/> and <buttonStyle bold italic
// underline color bgColor/>. Faults are reported with their place.

#include "OMLKit/Page.h"
#include "OMLKit/PagePanel.h"
#include "OMLKit/XMLNode.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <optional>
#include <string_view>
#include <variant>

namespace OMLKit {

// Any one piece of a page that markup can hold.
using PageNode = std::variant<Page, PageRow, PageColumn, PagePanel, PanelRow, PanelColumn, PageText,
                              ButtonProperties, ImageProperties, PageForm, PageChart, PageReport, PageList,
                              PageDSP, PageEmbed, PageGauge, PageSearchBar, PageARViewer, PageWidget>;

template <typename T>
using MarkupResult = Base::Expected<T, Base::Error>;

class NSXMLParser {
public:
    static MarkupResult<Page> parsePage(std::string_view markup);
    static MarkupResult<Page> page(const XMLNode& node);
    static MarkupResult<PagePanel> panel(const XMLNode& node);
    // Whatever the node is, by its name; a fault or an unknown name is an error.
    static MarkupResult<PageNode> parse(const XMLNode& node);
    // A refreshed piece of a page: its model value, none when it is faulty.
    static std::optional<PageNode> parseNode(const XMLNode& node);
};

}  // namespace OMLKit
