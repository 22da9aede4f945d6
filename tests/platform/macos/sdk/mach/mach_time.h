#pragma once
// The tick rate of the system's clock, which event timestamps count in.

#include <stdint.h>

typedef int kern_return_t;
enum { KERN_SUCCESS = 0 };

struct mach_timebase_info {
    uint32_t numer;
    uint32_t denom;
};
typedef struct mach_timebase_info mach_timebase_info_data_t;

#ifdef __cplusplus
extern "C" {
#endif

kern_return_t mach_timebase_info(struct mach_timebase_info* info);

#ifdef __cplusplus
}
#endif
