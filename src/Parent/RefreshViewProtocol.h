#pragma once
// A screen whose content can be loaded again from outside, as a tap on the
// tab already shown does (CustomTabBarController).

namespace plexora {

class RefreshViewProtocol {
public:
    virtual ~RefreshViewProtocol();
    virtual void refreshView() = 0;
};

}  // namespace plexora
