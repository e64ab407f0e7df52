#pragma once
// A field cell class as the form's tables register it: its name and how to
// make one. Each cell module installs its classes under the names the form
// screen registers; a name nobody installed yet makes a stand-in cell that
// shows the field's title, value and error and says which class it stands for.

#include "UIKit/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

struct CellClass {
    using Factory = std::function<std::shared_ptr<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle,
                                                                          const std::string&)>;
    // What `of` keeps in `make`: a plain function, which a table's factory
    // can hold without a copy of the whole callable.
    using MakeFunction = std::shared_ptr<UIKit::UITableViewCell> (*)(UIKit::UITableViewCellStyle,
                                                                     const std::string&);
    std::string name;
    Factory make;

    // Classes are the same when their names are.
    bool operator==(const CellClass& other) const { return name == other.name; }

    template <typename Cell>
    static CellClass of(std::string name) {
        return {std::move(name), Factory(MakeFunction(&made<Cell>))};
    }

private:
    template <typename Cell>
    static std::shared_ptr<UIKit::UITableViewCell> made(UIKit::UITableViewCellStyle style,
                                                        const std::string& identifier) {
        return std::static_pointer_cast<UIKit::UITableViewCell>(std::make_shared<Cell>(style, identifier));
    }
};

class FieldCellClasses {
public:
    FieldCellClasses() = delete;
    // Makes `cellClass` the class its name stands for, from now on.
    static void install(CellClass cellClass);
    // The installed class of that name, else the stand-in for it.
    static CellClass named(const std::string& name);
};

}  // namespace plexora
