// The form decoder built for simdjson's haswell kernel (AVX2, BMI, PCLMUL,
// LZCNT), run only where simdjson finds the processor has them.
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#if defined(PLX_FORM_KERNELS)
#define PLX_FORM_KERNEL haswell
// The instructions simdjson builds the kernel with.
#define PLX_FORM_KERNEL_FEATURES "avx2,bmi,pclmul,lzcnt"
#include "FormDocument.cpp"
#endif
