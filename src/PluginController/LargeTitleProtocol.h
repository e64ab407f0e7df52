#pragma once
// Marker of screens that ask for large titles (the notification list).

namespace plexora {

class LargeTitleProtocol {
public:
    virtual ~LargeTitleProtocol();
};

}  // namespace plexora
