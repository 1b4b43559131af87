#pragma once

#include <curl/curl.h>

namespace net::detail {

// libcurl, loaded by the first session. A program that has not reached the network yet does not
// load it and the two dozen libraries behind it (TLS, Kerberos, LDAP, SSH), which would otherwise
// cost a window a good share of its start-up time and memory.
struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
};

// Loads it on the first call, with curl_global_init. Throws std::runtime_error when it cannot.
const Curl& libcurl();

} // namespace net::detail
