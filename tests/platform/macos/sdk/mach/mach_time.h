#pragma once
// The system's clock since start-up, in its own ticks, and how long a tick is.

#include <stdint.h>

typedef int kern_return_t;
#define KERN_SUCCESS 0

struct mach_timebase_info {
    uint32_t numer;
    uint32_t denom;
};
typedef struct mach_timebase_info mach_timebase_info_data_t;

#ifdef __cplusplus
extern "C" {
#endif

kern_return_t mach_timebase_info(struct mach_timebase_info* info);
// Ticks since start-up, not counting sleep.
uint64_t mach_absolute_time(void);

#ifdef __cplusplus
}
#endif
