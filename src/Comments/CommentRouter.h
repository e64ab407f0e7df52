#pragma once
// Builds a record's comments screen; the caller shows it.

#include "Comments/CommentProtocols.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CommentViewController;

class CommentRouter final {
public:
    static std::shared_ptr<CommentViewController> createModule(
        const ReportComponent& report, const std::string& recordID, bool isReadOnly, bool renderIpadUI,
        const std::optional<std::string>& commentIdFromNotification);
};

}  // namespace plexora
