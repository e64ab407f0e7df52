#pragma once
// A view or cell that answers for a list it holds (a table or a collection
// view) becomes the list's data source and delegate once something shares
// it: a view cannot hand itself out while it is being made, so it asks from
// its first layout or reload.

namespace plexora {

// Nothing while the list has a data source or nothing shares the owner yet.
template <class Owner, class List>
void serveAsListSource(Owner& owner, List& list) {
    if (list.dataSource()) return;
    auto self = owner.template sharedAs<Owner>();
    if (!self) return;
    list.setDataSource(self);
    list.setDelegate(self);
}

}  // namespace plexora
