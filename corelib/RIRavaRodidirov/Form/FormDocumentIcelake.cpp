// The form decoder built for simdjson's icelake kernel (AVX-512 with VBMI2,
// and haswell's), run only where simdjson finds the processor has them.
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#if defined(PLX_FORM_KERNELS)
#define PLX_FORM_KERNEL icelake
#define PLX_FORM_KERNEL_BEGIN SIMDJSON_TARGET_ICELAKE
#define PLX_FORM_KERNEL_END SIMDJSON_UNTARGET_ICELAKE
#include "FormDocument.cpp"
#endif
