// The form decoder built for simdjson's westmere kernel (SSE4.2, PCLMUL),
// run only where simdjson finds the processor has them.
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#if defined(PLX_FORM_KERNELS)
#define PLX_FORM_KERNEL westmere
// The instructions simdjson builds the kernel with.
#define PLX_FORM_KERNEL_FEATURES "sse4.2,pclmul"
#include "FormDocument.cpp"
#endif
