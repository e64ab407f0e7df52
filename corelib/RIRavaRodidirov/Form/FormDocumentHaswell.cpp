// The form decoder built for simdjson's haswell kernel (AVX2, BMI, PCLMUL,
// LZCNT), run only where simdjson finds the processor has them.
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#if defined(PLX_FORM_KERNELS)
#define PLX_FORM_KERNEL haswell
#define PLX_FORM_KERNEL_BEGIN SIMDJSON_TARGET_HASWELL
#define PLX_FORM_KERNEL_END SIMDJSON_UNTARGET_HASWELL
#include "FormDocument.cpp"
#endif
