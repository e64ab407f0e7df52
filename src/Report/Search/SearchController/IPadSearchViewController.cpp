#include "Report/Search/SearchController/IPadSearchViewController.h"

namespace plexora {

IPadSearchViewController::IPadSearchViewController()
    : SearchViewController(UIKit::UITableViewStyle::grouped) {}

IPadSearchViewController::~IPadSearchViewController() = default;

void IPadSearchViewController::closeButtonTapped() {
    dismiss(true);
}

}  // namespace plexora
