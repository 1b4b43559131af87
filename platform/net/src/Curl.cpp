/*
 * Fills one table of libcurl function pointers at run time instead of linking to the library. The
 * first call of libcurl() opens it, looks up the entries and runs the global set-up; later calls
 * return the same table.
 */
#include "Curl.hpp"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace net::detail {
namespace {

template <typename F> void bind(void* so, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(so, name));
    // A symbol the installed libcurl lacks stops the load here, so no caller meets a null pointer
    // in the table.
    if (!function) throw std::runtime_error(std::string("libcurl has no ") + name);
}

Curl load() {
    void* so = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!so) throw std::runtime_error(std::string("libcurl could not be loaded: ") + dlerror());
    Curl c{};
    bind(so, "curl_global_init", c.global_init);
    bind(so, "curl_easy_init", c.easy_init);
    bind(so, "curl_easy_cleanup", c.easy_cleanup);
    bind(so, "curl_easy_setopt", c.easy_setopt);
    bind(so, "curl_easy_getinfo", c.easy_getinfo);
    bind(so, "curl_easy_strerror", c.easy_strerror);
    bind(so, "curl_slist_append", c.slist_append);
    bind(so, "curl_slist_free_all", c.slist_free_all);
    bind(so, "curl_multi_init", c.multi_init);
    bind(so, "curl_multi_cleanup", c.multi_cleanup);
    bind(so, "curl_multi_add_handle", c.multi_add_handle);
    bind(so, "curl_multi_remove_handle", c.multi_remove_handle);
    bind(so, "curl_multi_perform", c.multi_perform);
    bind(so, "curl_multi_poll", c.multi_poll);
    bind(so, "curl_multi_wakeup", c.multi_wakeup);
    bind(so, "curl_multi_info_read", c.multi_info_read);
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
}

} // namespace

const Curl& libcurl() {
    // The static makes concurrent first calls wait for a single load. If load() throws, it stays
    // uninitialised and the next call tries again.
    static const Curl curl = load();
    return curl;
}

} // namespace net::detail
