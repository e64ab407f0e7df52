#pragma once
// Cell classes registered and dequeued under their own bare type name
// ("PlainTableViewCell", without namespace).

#include "UIKit/UITableView.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace plexora {

template <typename T>
std::string reuseIdentifier() {
    return UIKit::reuseIdentifierForType(typeid(T));
}

template <typename T>
void registerReusableCell(UIKit::UITableView& tableView) {
    tableView.registerCell<T>(reuseIdentifier<T>());
}

// The class must have been registered under its name: anything else stops
// the program with a message.
template <typename T>
std::shared_ptr<T> dequeueReusableCell(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) {
    return tableView.dequeue<T>(indexPath);
}

}  // namespace plexora
