/*
 * Compiles JSON content rules into a read-only list and answers which loads that list blocks.
 * compileContentRuleList parses and checks the whole text during the call, then posts either the
 * finished list or the first error to the main queue. Compiling is all or nothing: one rule
 * outside the accepted form fails the list. Since a rule can only block, never permit, the order
 * of rules does not affect the answers.
 */
#include "WebKit/WKContentRuleList.h"

#include "WebKit/WebEngine.h"

#include "Dispatch/DispatchQueue.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace WebKit {

namespace {

// The kinds the engines can block.
const std::set<std::string>& blockableTypes() {
    // Serves both as the check on named kinds and as the full set given to a rule that names none.
    static const std::set<std::string> types = {"script", "raw",   "fetch",       "ping",         "other",
                                                "font",   "media", "style-sheet", "svg-document", "image"};
    return types;
}

Base::Expected<std::shared_ptr<const WKContentRuleList>, Base::Error> compileFailure(const std::string& why) {
    return Base::makeUnexpected(
        Base::makeError<WebEngineError>("the content rule list does not compile: " + why));
}

}  // namespace

bool WKContentRuleList::blocks(const std::string& resourceType, bool childFrame) const {
    for (const auto& rule : m_rules) {
        // A rule that does not cover the asking frame is passed over, even if it names the kind.
        if (!(childFrame ? rule.childFrame : rule.topFrame)) continue;
        // An empty set matches whatever kind is asked about; it comes from an empty
        // "resource-type" array.
        if (rule.resourceTypes.empty() || rule.resourceTypes.count(resourceType)) return true;
    }
    return false;
}

std::set<std::string> WKContentRuleList::blockedTypes() const {
    std::set<std::string> types;
    // Frames are ignored here: a kind blocked only for child frames is listed too.
    for (const auto& rule : m_rules) types.insert(rule.resourceTypes.begin(), rule.resourceTypes.end());
    return types;
}

WKContentRuleListStore& WKContentRuleListStore::defaultStore() {
    static WKContentRuleListStore store;
    return store;
}

void WKContentRuleListStore::compileContentRuleList(const std::string& identifier,
                                                    const std::string& encodedContentRuleList,
                                                    Completion completion) {
    auto compiled = [&]() -> Base::Expected<std::shared_ptr<const WKContentRuleList>, Base::Error> {
        // With exceptions turned off, text that does not parse gives a discarded value, which the
        // array check below rejects.
        const auto rules = nlohmann::json::parse(encodedContentRuleList, nullptr, false);
        if (!rules.is_array() || rules.empty()) return compileFailure("not an array of rules");
        auto list = std::make_shared<WKContentRuleList>();
        list->m_identifier = identifier;
        for (const auto& rule : rules) {
            // Both members are checked to be objects before they are read, because indexing a
            // const JSON object by an absent key is undefined.
            if (!rule.is_object() || !rule.contains("trigger") || !rule["trigger"].is_object() ||
                !rule.contains("action") || !rule["action"].is_object())
                return compileFailure("a rule without a trigger or an action");
            const auto& trigger = rule["trigger"];
            if (rule["action"].value("type", std::string()) != "block")
                return compileFailure("an action other than \"block\"");
            if (trigger.value("url-filter", std::string()) != ".*")
                return compileFailure("a url-filter other than \".*\"");
            WKContentRuleList::Rule compiledRule;
            if (trigger.contains("resource-type")) {
                if (!trigger["resource-type"].is_array()) return compileFailure("resource-type is no list");
                for (const auto& type : trigger["resource-type"]) {
                    if (!type.is_string() || !blockableTypes().count(type.get<std::string>()))
                        return compileFailure("a resource type the engine cannot block: " + type.dump());
                    compiledRule.resourceTypes.insert(type.get<std::string>());
                }
            } else {
                // Spelled out rather than left empty, so that blockedTypes can name the kinds.
                compiledRule.resourceTypes = blockableTypes();
            }
            if (trigger.contains("load-context")) {
                if (!trigger["load-context"].is_array()) return compileFailure("load-context is no list");
                // Naming contexts narrows the rule: ["child-frame"] leaves topFrame false and
                // childFrame true. Without the key both keep their default of true.
                compiledRule.topFrame = compiledRule.childFrame = false;
                for (const auto& context : trigger["load-context"]) {
                    // An entry that is not a string becomes an empty name and so ends in the error
                    // below.
                    const std::string name = context.is_string() ? context.get<std::string>() : std::string();
                    if (name == "top-frame") {
                        compiledRule.topFrame = true;
                    } else if (name == "child-frame") {
                        compiledRule.childFrame = true;
                    } else {
                        return compileFailure("an unknown load-context " + context.dump());
                    }
                }
            }
            list->m_rules.push_back(std::move(compiledRule));
        }
        return std::shared_ptr<const WKContentRuleList>(std::move(list));
    }();
    // Success and failure both go through the queue, so a caller on the main queue gets its
    // completion after this call has returned.
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), compiled = std::move(compiled)]() mutable {
            completion(std::move(compiled));
        });
}

}  // namespace WebKit
