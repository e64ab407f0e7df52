// The form decoder built for simdjson's icelake kernel (AVX-512 with VBMI2,
// and haswell's), run only where simdjson finds the processor has them.
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#if defined(PLX_FORM_KERNELS)
#define PLX_FORM_KERNEL icelake
// The instructions simdjson builds the kernel with.
#define PLX_FORM_KERNEL_FEATURES \
    "avx512f,avx512dq,avx512cd,avx512bw,avx512vbmi,avx512vbmi2,avx512vl,avx2,bmi,pclmul,lzcnt"
#include "FormDocument.cpp"
#endif
