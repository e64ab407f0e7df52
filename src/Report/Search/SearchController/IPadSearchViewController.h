#pragma once
// The tablet search screen, shown by a report in a popover and by the
// lookup picker in a sheet or inside its own screen: its Apply button can
// be borrowed by the screen that holds it.

#include "Report/Search/SearchController/SearchViewController.h"

namespace plexora {

class IPadSearchViewController final : public SearchViewController {
public:
    IPadSearchViewController();
    ~IPadSearchViewController() override;

    void closeButtonTapped();
    std::string className() const override { return "IPadSearchViewController"; }
};

}  // namespace plexora
