// Counting replacements of the C library's allocation functions. Defined in the executable, they
// take the place of the C library's own for every shared library too; each forwards to the C
// library's implementation (__libc_malloc and relatives) and adds or subtracts the block's
// usable size. The counters are atomic, so that allocations on other threads stay counted.

#include "heap_tracking.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>

extern "C" {
// Declarations of the C library's own allocation entry points; the replacements below call these
// directly, so calling the public names from here would only re-enter the replacements.
void *__libc_malloc(std::size_t size);
void __libc_free(void *p);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void *__libc_valloc(std::size_t size);
void *__libc_pvalloc(std::size_t size);
}

namespace {

// Bytes in live blocks, summed from malloc_usable_size on each allocation and subtracted with the
// same measure on free.
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};
std::atomic<std::int64_t> g_allocations{0};

std::int64_t usable(void *p)
{
    // The usable size can exceed the requested size, but free subtracts the same figure, so each
    // block adds and removes an equal amount.
    return static_cast<std::int64_t>(malloc_usable_size(p));
}

void counted(std::int64_t bytes)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the total before this block, so adding `bytes` gives the total that
    // includes it.
    const std::int64_t now = g_current.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t seen = g_peak.load(std::memory_order_relaxed);
    // Raises the peak only while `now` is higher; a failed exchange reloads `seen` with another
    // thread's value, and the loop ends once that value is not below `now`.
    while (now > seen && !g_peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void *added(void *p)
{
    // A null result from a failed allocation changes no counter.
    if (p)
        counted(usable(p));
    return p;
}

void removed(void *p)
{
    if (p)
        g_current.fetch_sub(usable(p), std::memory_order_relaxed);
}

bool powerOfTwo(std::size_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

extern "C" {

void *malloc(std::size_t size) noexcept
{
    return added(__libc_malloc(size));
}

void free(void *p) noexcept
{
    removed(p);
    __libc_free(p);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    return added(__libc_calloc(count, size));
}

void *realloc(void *p, std::size_t size) noexcept
{
    // Read before the call, because a moved block is freed by the call; a null `p` behaves like
    // malloc and contributes 0.
    const std::int64_t before = p ? usable(p) : 0;
    void *q = __libc_realloc(p, size);
    // On success the old size goes out and the new one comes in, counted as one allocation even
    // when the block stays in place; a failure with a nonzero size leaves `p` and the counters as
    // they were.
    if (q) {
        g_current.fetch_sub(before, std::memory_order_relaxed);
        counted(usable(q));
    } else if (p && size == 0) {
        g_current.fetch_sub(before, std::memory_order_relaxed); // realloc(p, 0) freed the block
    }
    return q;
}

void *reallocarray(void *p, std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    // A product that wraps past SIZE_MAX yields null and ENOMEM rather than a smaller block;
    // forwarding to realloc keeps the accounting in one place.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept
{
    return added(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return added(__libc_memalign(alignment, size));
}

int posix_memalign(void **result, std::size_t alignment, std::size_t size) noexcept
{
    // On 64-bit pointers an alignment of 4 is rejected, being a power of two but not a multiple of
    // 8; on either error `*result` is left untouched.
    if (!powerOfTwo(alignment) || alignment % sizeof(void *) != 0)
        return EINVAL;
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *result = added(p);
    return 0;
}

void *valloc(std::size_t size) noexcept
{
    return added(__libc_valloc(size));
}

void *pvalloc(std::size_t size) noexcept
{
    return added(__libc_pvalloc(size));
}

} // extern "C"

namespace heap {

std::int64_t current()
{
    return g_current.load(std::memory_order_relaxed);
}

std::int64_t peak()
{
    return g_peak.load(std::memory_order_relaxed);
}

std::int64_t allocations()
{
    return g_allocations.load(std::memory_order_relaxed);
}

void resetPeak()
{
    // Restarting at the current use makes the next peak() reflect only what happens from here on.
    g_peak.store(g_current.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

bool active()
{
    const std::int64_t before = current();
    // The volatile pointer keeps the compiler from removing the malloc/free pair; the usable size
    // of a 1 MiB request is at least 1 MiB, so a rise of that much shows the replacement counted
    // it.
    void *volatile p = std::malloc(1 << 20);
    const bool seen = current() - before >= (1 << 20);
    std::free(p);
    return seen;
}

} // namespace heap
