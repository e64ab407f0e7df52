// The form decoder built for simdjson's westmere kernel (SSE4.2, PCLMUL),
// run only where simdjson finds the processor has them.
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#if defined(PLX_FORM_KERNELS)
#define PLX_FORM_KERNEL westmere
#define PLX_FORM_KERNEL_BEGIN SIMDJSON_TARGET_WESTMERE
#define PLX_FORM_KERNEL_END SIMDJSON_UNTARGET_WESTMERE
#include "FormDocument.cpp"
#endif
