#pragma once
// The host's delegate for a form it opened through KQUIService: told of the
// outcome of each submission.

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class FormSDKDelegate {
public:
    virtual ~FormSDKDelegate();
    virtual void formSubmissionResponse(const RIRavaRodidirov::SubmitResponse& response) = 0;
    virtual void formSubmissionFailed(const Base::Error& error) = 0;
};

}  // namespace plexora
