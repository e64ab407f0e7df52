#pragma once
// Text-valued view models remember the text their field had when its
// on-user-input event last ran, so that the end of an edit can tell whether
// the event must run again.

#include <string>

namespace plexora {

class OnUserInputChangeProtocol {
public:
    virtual ~OnUserInputChangeProtocol();
    virtual const std::string& initialValue() const = 0;
    virtual void setInitialValue(std::string value) = 0;
    virtual const std::string& fieldValue() const = 0;
    virtual void setFieldValue(std::string value) = 0;

    bool shouldExecuteOnUserInput() const { return fieldValue() != initialValue(); }
};

}  // namespace plexora
