/*
 * Reads what a page's markup carries beside its layout into an existing Page: a few attributes of
 * the page node, its relationships and its tasks. readPageScreenSettings drives the work and hands
 * each relationships element down to the nested readers. An empty optional means success; the
 * first fault stops the reading and travels up unchanged with its place. Settings stored before a
 * fault stay in the Page.
 */
#include "OMLKit/PageRelationships.h"

#include "OMLKit/Page.h"
#include "OMLKit/XMLNode.h"

namespace OMLKit {

namespace {

// Only the exact text "true" sets a flag; "True", "1" or an absent attribute reads as false.
bool pageFlag(const XMLNode& node, std::string_view key) {
    const auto* value = node.attribute(key);
    return value && *value == "true";
}

// An empty attribute counts as absent, so the callers' checks for required values reject both
// alike.
std::optional<std::string> pageText(const XMLNode& node, std::string_view key) {
    auto value = node.optionalAttribute(key);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::optional<PageSettingsFault> readRelatedElements(const XMLNode& node, const std::string& path,
                                                     std::vector<RelationshipElements>& elements) {
    std::size_t index = 0;
    for (const auto& child : node.children) {
        // The second element of the first form gives
        // "page.relationships.formRelationship[0].element[1]".
        const auto where = path + ".element[" + std::to_string(index++) + "]";
        if (child.name != "element")
            return PageSettingsFault{path, "<" + child.name + "> is no related element"};
        const auto id = pageText(child, "id");
        if (!id) return PageSettingsFault{where, "a related element has no id"};
        elements.push_back({*id, pageText(child, "type")});
    }
    return std::nullopt;
}

std::optional<PageSettingsFault> readRelationships(const XMLNode& node, PageRelationships& relationships) {
    const std::string path = "page.relationships";
    // Each kind is counted apart: for a script, a form and a script, the last is
    // scriptRelationship[1], not [2].
    std::size_t forms = 0;
    std::size_t scripts = 0;
    for (const auto& child : node.children) {
        if (child.name == "formRelationship") {
            const auto where = path + ".formRelationship[" + std::to_string(forms++) + "]";
            FormRelationship relationship;
            const auto app = pageText(child, "appLinkName");
            const auto component = pageText(child, "componentLinkName");
            if (!app || !component)
                return PageSettingsFault{where, "a form relationship names no application and component"};
            relationship.appLinkName = *app;
            relationship.componentLinkName = *component;
            if (auto fault = readRelatedElements(child, where, relationship.elements)) return fault;
            relationships.formRelationships.push_back(std::move(relationship));
        } else if (child.name == "scriptRelationship") {
            const auto where = path + ".scriptRelationship[" + std::to_string(scripts++) + "]";
            ScriptRelationship relationship;
            if (auto fault = readRelatedElements(child, where, relationship.elements)) return fault;
            relationships.scriptRelationships.push_back(std::move(relationship));
        } else {
            return PageSettingsFault{path, "<" + child.name + "> is no relationship"};
        }
    }
    return std::nullopt;
}

}  // namespace

// Keep these names in step with the branches of readPageScreenSettings, which passes over other
// children without a fault.
bool isPageSettingsElement(const std::string& name) {
    return name == "relationships" || name == "tasks";
}

std::optional<PageSettingsFault> readPageScreenSettings(const XMLNode& node, Page& page) {
    page.displayName = pageText(node, "displayName");
    page.isPrintEnabled = pageFlag(node, "print");
    page.isPdfEnabled = pageFlag(node, "pdf");
    page.fillsScreenHeight = pageFlag(node, "fillsScreenHeight");
    page.idOfARViewerToActivate = pageText(node, "arViewerToActivate");
    for (const auto& child : node.children) {
        if (child.name == "relationships") {
            // Filled apart and moved in when complete, so a fault leaves page.relationships as it
            // was. A second relationships element replaces the first, whereas tasks add up across
            // elements.
            PageRelationships relationships;
            if (auto fault = readRelationships(child, relationships)) return fault;
            page.relationships = std::move(relationships);
        } else if (child.name == "tasks") {
            for (const auto& task : child.children) {
                if (task.name != "task")
                    return PageSettingsFault{"page.tasks", "<" + task.name + "> is no task"};
                // No task attribute is required: a missing type, url or window becomes empty text,
                // and a missing or empty id stays unset.
                page.tasks.push_back({pageText(task, "id"), task.optionalAttribute("type").value_or(""),
                                      task.optionalAttribute("url").value_or(""),
                                      task.optionalAttribute("window").value_or("")});
            }
        }
    }
    return std::nullopt;
}

}  // namespace OMLKit
