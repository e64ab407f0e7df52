// Opens the decoder's build for the simdjson kernel PLX_FORM_KERNEL (a name
// of its namespace, e.g. haswell), a target region for the instructions
// PLX_FORM_KERNEL_FEATURES that FormDocument.cpp closes at its end. Included
// once, by FormDocument.cpp compiled for that kernel, after every other header.
//
// simdjson 3.0 compiles its On-Demand reader only for the kernel the whole
// file is built for (every processor's, here). Building the file for a
// faster one instead would give the standard library's and simdjson's shared
// inline code that kernel's instructions too, and the linker keeps any one
// file's copy of those: a processor without them might run them. So the
// shared code stays as every processor's, read once by the first include,
// and only the reader's kernel-specific part is read again, inside the
// kernel's target region: what it defines lives in the kernel's namespace
// (its reader as simdjson::<kernel>::plx_ondemand), or is this file's own;
// templates from before the region are still made as every processor's.
// The decoder's own code that follows is in a namespace of this file alone.

#include <simdjson.h>

static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3 && simdjson::SIMDJSON_VERSION_MINOR == 0,
              "the kernel builds read simdjson 3.0's single header by its layout");

// The kernel's number kinds come with its first stage, read once already.
namespace simdjson::PLX_FORM_KERNEL::plx_ondemand {
using simdjson::PLX_FORM_KERNEL::ondemand::number_type;
}

SIMDJSON_TARGET_REGION(PLX_FORM_KERNEL_FEATURES)
#undef SIMDJSON_H
#undef SIMDJSON_BUILTIN_H
#undef SIMDJSON_BUILTIN_IMPLEMENTATION
#define SIMDJSON_BUILTIN_IMPLEMENTATION PLX_FORM_KERNEL
// The reader part also names itself simdjson::ondemand and simdjson::builtin
// and defines simdjson::trim, which the first include took for every
// processor's reader: here they are the kernel's own.
#define PLX_FORM_KERNEL_NAME2(name, kernel) name##_##kernel
#define PLX_FORM_KERNEL_NAME(name, kernel) PLX_FORM_KERNEL_NAME2(name, kernel)
#define ondemand plx_ondemand
#define builtin PLX_FORM_KERNEL_NAME(builtin, PLX_FORM_KERNEL)
#define trim PLX_FORM_KERNEL_NAME(trim, PLX_FORM_KERNEL)
// Templates made as every processor's (std::pair inside a field) call the
// reader's constructors, and no compiler forces the inlining of a kernel's
// function into one; simdjson takes a definition of its own word for inline.
#pragma push_macro("simdjson_inline")
#undef simdjson_inline
#define simdjson_inline inline
#include <simdjson.h>
#pragma pop_macro("simdjson_inline")
#undef ondemand
#undef builtin
#undef trim

#define PLX_FORM_ONDEMAND simdjson::PLX_FORM_KERNEL::plx_ondemand
