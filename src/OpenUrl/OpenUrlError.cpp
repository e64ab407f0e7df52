/*
 * Turns the kind an error was built with into fixed English text, and wraps a kind as the general
 * error type handed to callers.
 */
#include "OpenUrl/OpenUrlError.h"

namespace plexora {

std::string OpenUrlError::localizedDescription() const {
    switch (m_kind) {
        case Kind::unableToFindApplication:
            return "The application of the link cannot be found.";
        case Kind::unableToFindComponent:
            return "The component of the link cannot be found.";
        case Kind::unableToOpen:
            return "The link cannot be opened.";
        case Kind::processed:
            return "The link has been handled.";
        case Kind::loadData:
            return "The screen should load its data again.";
    }
    // Each enumerator returns above, so only a value cast from outside the enumeration gets here.
    return {};
}

Base::Error OpenUrlError::make(Kind kind) {
    return Base::makeError<OpenUrlError>(kind);
}

}  // namespace plexora
