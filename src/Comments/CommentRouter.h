#pragma once
// Builds a record's comments module; the caller shows its screen. The module
// has no navigation of its own.

#include "Comments/CommentProtocols.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CommentViewController;

class CommentRouter final : public CommentPresenterToRouterProtocol {
public:
    ~CommentRouter() override;
    static std::shared_ptr<CommentViewController> createModule(
        const RIRavaRodidirov::ComponentProtocol& report, const std::string& recordID, bool isReadOnly,
        bool renderIpadUI, const std::optional<std::string>& commentIdFromNotification);
};

}  // namespace plexora
