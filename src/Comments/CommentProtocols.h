#pragma once
// What the record comments screen is opened with and whom it tells.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"

#include <optional>
#include <string>

namespace plexora {

// The report a record's comments belong to.
struct ReportComponent {
    std::string workSpaceName;
    std::optional<std::string> appDisplayname;
    std::string displayName;
    RIRavaRodidirov::ComponentType type = RIRavaRodidirov::ComponentType::report;
    std::optional<RIRavaRodidirov::ComponentOpenUrlInfo> openUrlInfo;
    std::string appLinkName;
    std::string linkName;
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;

    // Every field of the component but its open-URL info.
    static ReportComponent of(const RIRavaRodidirov::ComponentProtocol& component);
};

// What the comments screen tells the screen it was opened from as it goes.
class CommentCountsUpdateDelegate {
public:
    virtual ~CommentCountsUpdateDelegate();
    virtual void updateCommentsCount(long count) = 0;
};

}  // namespace plexora
