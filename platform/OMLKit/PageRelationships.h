#pragma once
// What a page declares besides its layout: which elements refresh when an
// embedded form is submitted or an embedded report changes (its
// relationships), and the tasks it runs once loaded.

#include <optional>
#include <string>
#include <vector>

namespace OMLKit {

struct Page;
struct XMLNode;

struct RelationshipElements {
    // The related element's markup id.
    std::string id;
    std::optional<std::string> type;
    bool operator==(const RelationshipElements&) const = default;
};

// The elements refreshed by a submit or change of one component.
struct FormRelationship {
    std::string componentLinkName;
    std::string appLinkName;
    std::vector<RelationshipElements> elements;
    bool operator==(const FormRelationship&) const = default;
};

// Elements refreshed by every submit or change.
struct ScriptRelationship {
    std::vector<RelationshipElements> elements;
    bool operator==(const ScriptRelationship&) const = default;
};

struct PageRelationships {
    std::vector<FormRelationship> formRelationships;
    std::vector<ScriptRelationship> scriptRelationships;
    bool operator==(const PageRelationships&) const = default;
};

// A task the page runs once its server copy is shown; only "openUrl"
// tasks with a URL and a window open anything.
struct PageTask {
    std::optional<std::string> id;
    std::string taskType;
    std::string url;
    std::string window;
    bool operator==(const PageTask&) const = default;
};

// Reads what a <page> says of itself beside its rows: the attributes
// displayName, print, pdf, fillsScreenHeight and arViewerToActivate, and its
// <relationships> (<formRelationship appLinkName componentLinkName> and
// <scriptRelationship>, each of <element id>s) and <tasks> (<task id type url
// window>). A relationship without its names or an element without an id is
// a fault: where it is ("page.relationships.formRelationship[0]") and what.
struct PageSettingsFault {
    std::string path;
    std::string message;
};
std::optional<PageSettingsFault> readPageScreenSettings(const XMLNode& node, Page& page);
// The children of a <page> that readPageScreenSettings reads.
bool isPageSettingsElement(const std::string& name);

}  // namespace OMLKit
