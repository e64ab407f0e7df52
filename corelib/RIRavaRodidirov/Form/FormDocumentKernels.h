#pragma once
// The form decoder is compiled once for every processor and once more for
// each of simdjson's faster kernels it has a build for; a read runs on the
// build for the kernel simdjson runs its own first stage on, where the
// processor has that kernel's instructions, and on the one for every
// processor otherwise.

#include <cstddef>
#include <string_view>

#include "Base/Error.h"
#include "Base/Expected.h"
#include "RIRavaRodidirov/Form/Form.h"

// The builds for other kernels are made by the compiler's target regions,
// which only x86-64 GCC and Clang give.
#if defined(__x86_64__) && defined(__GNUC__)
#define PLX_FORM_KERNELS 1
#endif

namespace RIRavaRodidirov::formkernels {

// The kernel the next read runs on: "icelake", "haswell", "westmere" or "fallback".
// simdjson picks its own at the first read, by the processor or by
// SIMDJSON_FORCE_IMPLEMENTATION, and may be told another since.
std::string_view activeKernel();

#if defined(PLX_FORM_KERNELS)
// A read of the document on one kernel's build; `room` is what may be read
// past the text's end.
namespace icelake {
Base::Expected<Form, Base::Error> read(std::string_view text, std::size_t room);
}
namespace haswell {
Base::Expected<Form, Base::Error> read(std::string_view text, std::size_t room);
}
namespace westmere {
Base::Expected<Form, Base::Error> read(std::string_view text, std::size_t room);
}
#endif

}  // namespace RIRavaRodidirov::formkernels
