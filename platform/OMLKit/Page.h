#pragma once
// The markup kit's page model: a page of rows, rows of columns, and in each
// column either rows of its own or one component of eleven kinds (panel,
// form, chart, report, list, snippet, embed, gauge, search bar, AR viewer,
// widget). Colours arrive as hex text. NSXMLParser builds it from markup.

#include "OMLKit/PagePanel.h"
#include "OMLKit/PageRelationships.h"
#include "OMLKit/XMLNode.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OMLKit {

struct TitleProperties {
    std::optional<std::string> text;
    std::optional<std::string> color;
    std::optional<std::string> bgColor;
    double fontSize = 16;
    bool bold = false;
    bool italic = false;
    bool operator==(const TitleProperties&) const = default;
};

// What every component model carries besides its own values: its ids and
// its markup, for readers of settings the model does not name.
struct PageComponentMarkup {
    std::map<std::string, std::string> attributes;
    Base::HeapOptional<XMLNode> node;
    bool operator==(const PageComponentMarkup&) const = default;
};

// Where an embedded report or form runs: a named environment, or the one
// the page's own application runs in.
enum class PageComponentEnvironment : std::uint8_t { development, production, stage, current };

struct PageForm {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> appLinkName;
    std::optional<std::string> componentLinkName;
    std::optional<std::string> queryString;
    std::optional<double> height;
    PageComponentEnvironment environment = PageComponentEnvironment::current;
    PageComponentMarkup markup;
    bool operator==(const PageForm&) const = default;
};

struct PageReport {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> appLinkName;
    std::optional<std::string> componentLinkName;
    std::optional<std::string> queryString;
    std::optional<double> height;
    PageComponentEnvironment environment = PageComponentEnvironment::current;
    PageComponentMarkup markup;
    bool operator==(const PageReport&) const = default;
};

struct PageChart {
    std::optional<std::string> markupId;
    std::string componentId;
    // The chart's data text.
    std::optional<std::string> data;
    std::optional<double> height;
    PageComponentMarkup markup;
    bool operator==(const PageChart&) const = default;
};

struct PageGauge {
    std::optional<std::string> markupId;
    std::string componentId;
    // The gauge's JSON text.
    std::optional<std::string> data;
    bool showsDetailView = false;
    PageComponentMarkup markup;
    bool operator==(const PageGauge&) const = default;
};

// One record of a list: values by key, as the markup types them.
using PageListValue = std::variant<std::string, double, bool>;
using PageListRecord = std::map<std::string, PageListValue>;

struct PageList {
    std::optional<std::string> markupId;
    std::string componentId;
    int numberOfColumns = 1;
    std::optional<std::vector<PageListRecord>> records;
    std::optional<PagePanel> templatePanel;
    PageComponentMarkup markup;
    bool operator==(const PageList&) const = default;

    const std::string& identifier() const;
};

// A snippet of HTML written in the page's markup.
struct PageDSP {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> html;
    // Hex text.
    std::optional<std::string> bgColor;
    PageComponentMarkup markup;
    bool operator==(const PageDSP&) const = default;
};

struct PageEmbed {
    std::optional<std::string> markupId;
    std::string componentId;
    // A web address (loaded first).
    std::optional<std::string> url;
    // A component address of the platform; a web page when it names none.
    std::optional<std::string> componentUrl;
    std::optional<double> height;
    PageComponentMarkup markup;
    bool operator==(const PageEmbed&) const = default;
};

struct PageSearchBar {
    enum class HorizontalAlignment : std::uint8_t { left, center, right };
    enum class VerticalAlignment : std::uint8_t { top, center, bottom };
    // The four looks of the box, first to fourth.
    enum class SearchBarType : std::uint8_t { first, second, third, fourth };
    struct ButtonStyle {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        // Colour texts.
        std::optional<std::string> titleColor;
        std::optional<std::string> bgColor;
        bool operator==(const ButtonStyle&) const = default;
    };
    struct TextStyle {
        bool bold = false;
        bool italic = false;
        // Colour texts; the fill paints the box.
        std::optional<std::string> textColor;
        std::optional<std::string> fillColor;
        bool operator==(const TextStyle&) const = default;
    };
    static constexpr double defaultFontSize = 14;

    std::optional<std::string> markupId;
    std::string componentId;
    EdgeInsets padding;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::left;
    VerticalAlignment verticalAlignment = VerticalAlignment::top;
    SearchBarType searchBarType = SearchBarType::first;
    bool rounded = false;
    std::optional<std::string> placeholder;
    // What the text field shows before anyone types.
    std::optional<std::string> initialText;
    Base::HeapOptional<ButtonStyle> buttonStyle;
    Base::HeapOptional<TextStyle> textStyle;
    std::optional<double> searchTextFontSize;
    std::optional<double> searchButtonTitleFontSize;
    // Colour text.
    std::optional<std::string> bgColor;
    Base::HeapOptional<PanelBackgroundImageProperties> backgroundImage;
    Base::HeapOptional<PageActionProperties> action;
    PageComponentMarkup markup;
    bool operator==(const PageSearchBar&) const = default;

    // The markup id when present and not empty, else the component id.
    const std::string& identifier() const;
    double getSearchTextFontSize() const { return searchTextFontSize.value_or(defaultFontSize); }
    double getSearchButtonTitleFontSize() const {
        return searchButtonTitleFontSize.value_or(defaultFontSize);
    }
};

// One 3-D model an AR viewer shows, as the markup describes it.
struct DirectInputModel {
    struct Position {
        double x = 0, y = 0, z = 0;
        bool operator==(const Position&) const = default;
    };
    std::optional<Position> cameraPosition;
    std::optional<std::string> name;
    std::optional<std::string> identifier;
    std::optional<std::vector<std::string>> markerFilePaths;
    std::optional<std::string> thumbnailFilePath;
    std::optional<std::string> modelPath;
    std::optional<std::string> modelFileURL;
    bool operator==(const DirectInputModel&) const = default;
};

struct PageARViewer {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> arSetIds;
    std::optional<double> height;
    // The height is "auto": a share of the window's.
    bool automaticHeight = false;
    Base::HeapOptional<DirectInputModel> directInput;
    PageComponentMarkup markup;
    bool operator==(const PageARViewer&) const = default;
};

struct PageWidget {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> url;
    std::optional<double> height;
    PageComponentMarkup markup;
    bool operator==(const PageWidget&) const = default;
};

// The kinds keep the markup kit's raw values.
enum class PageComponentKind : std::uint8_t {
    panel = 0,
    form = 1,
    chart = 2,
    report = 3,
    list = 4,
    snippet = 5,
    embed = 6,
    gauge = 7,
    searchBar = 8,
    arViewer = 9,
    widget = 10,
};

using PageComponentModel = std::variant<PagePanel, PageForm, PageChart, PageReport, PageList, PageDSP,
                                        PageEmbed, PageGauge, PageSearchBar, PageARViewer, PageWidget>;

struct PageColumnComponentProperties {
    std::optional<TitleProperties> title;
    PageComponentKind kind = PageComponentKind::panel;
    // Normally of the kind's type; a reader checks before it uses it.
    PageComponentModel model;
    bool operator==(const PageColumnComponentProperties&) const = default;

    template <typename T>
    const T* as() const {
        return std::get_if<T>(&model);
    }
};

struct PageRow;

struct PageColumn {
    SizeValue width = SizeValue::fill();
    std::optional<std::string> bgColor;
    bool isSingleComponent = false;
    // When present (even empty) the rows win over the component.
    std::optional<std::vector<PageRow>> rows;
    Base::HeapOptional<PageColumnComponentProperties> component;
    bool operator==(const PageColumn&) const;
};

struct PageRow {
    std::string identifier;
    SizeValue height = SizeValue::automatic();
    std::vector<PageColumn> columns;
    bool operator==(const PageRow&) const = default;
};

struct Page {
    // Columns drawn as cards 10 points apart.
    bool isCardLayout = false;
    // Hex text; the default page colour when it does not parse.
    std::optional<std::string> backgroundColor;
    // Where the page's HTML assets (web fonts) load from.
    std::optional<std::string> htmlAssetsLoadingURL;
    bool isOneComponentPage = false;
    bool isOneByOneLayout = false;
    std::vector<PageRow> rows;
    // What the page screen reads beside the layout.
    std::optional<std::string> displayName;
    bool isPrintEnabled = false;
    bool isPdfEnabled = false;
    // The page view is as tall as the screen.
    bool fillsScreenHeight = false;
    std::optional<std::string> idOfARViewerToActivate;
    std::optional<PageRelationships> relationships;
    std::vector<PageTask> tasks;
    // Tells a server copy from a cached one; set by the page service.
    std::optional<std::string> checkSum;
    bool operator==(const Page&) const = default;

    // The columns of every row, in order, as one list (a column's own rows
    // stay inside it).
    std::vector<PageColumn> extractPageColumns() const;
};

using PageProperties = Page;
using PageRowProperties = PageRow;
using PageColumnProperties = PageColumn;

}  // namespace OMLKit
