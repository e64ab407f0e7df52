#pragma once
// Content rules: loads a page blocks by the kind of resource and by who asks
// (the page's own document or a frame in it), compiled from the platform's
// JSON form, an array of {"trigger": {...}, "action": {"type": "block"}}.
// Of a trigger the stand-in reads "resource-type" and "load-context", and
// takes only the "url-filter" ".*"; of actions only "block". The store
// compiles on the main queue and answers there.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace WebKit {

class WKContentRuleList {
public:
    const std::string& identifier() const { return m_identifier; }
    // Whether a request of the kind ("script", "fetch", "raw", "ping",
    // "other", "image", "style-sheet", "font", "media", "svg-document") is blocked, asked by a frame of the
    // page or by the page.
    bool blocks(const std::string& resourceType, bool childFrame) const;
    // Every kind some rule blocks.
    std::set<std::string> blockedTypes() const;

private:
    friend class WKContentRuleListStore;
    struct Rule {
        std::set<std::string> resourceTypes;  // empty: every kind
        bool topFrame = true;
        bool childFrame = true;
    };
    std::string m_identifier;
    std::vector<Rule> m_rules;
};

class WKContentRuleListStore {
public:
    using Completion =
        Base::UniqueFunction<void(Base::Expected<std::shared_ptr<const WKContentRuleList>, Base::Error>)>;
    static WKContentRuleListStore& defaultStore();
    void compileContentRuleList(const std::string& identifier, const std::string& encodedContentRuleList,
                                Completion completion);
};

}  // namespace WebKit
