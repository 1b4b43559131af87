/*
 * Runs the service on its own thread while the main thread waits for a signal. SIGINT, SIGTERM or
 * the serving thread's own SIGUSR1 ends the wait; the main thread then stops the service and joins
 * the thread. The exit status is 2 for rejected options, 1 for a failure and 0 otherwise.
 */
#include "devservice/CommandLine.hpp"
#include "devservice/Service.hpp"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    std::string error;
    auto options = devservice::parseCommandLine({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "nimbora_devservice: " << error << "\n" << devservice::usage << std::endl;
        return 2;
    }
    // Signals are taken by sigwait below, never by a handler, so stopping runs in ordinary code.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    // Blocked before the service and its thread exist, because new threads inherit the mask. An
    // unblocked thread could take SIGTERM's default action and end the process before stop() runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        devservice::Service service({options->database, options->certificate, options->privateKey, {},
                                     devservice::defaultPasswordIterations, {}, {}});
        int port = service.bind(options->port);
        std::cout << "nimbora_devservice listening on https://127.0.0.1:" << port << "/nimbora/v1/" << std::endl;
        std::cout << "password reset mails go to " << service.outboxDirectory().string() << std::endl;
        bool served = true;
        std::thread serving([&] {
            served = service.run();
            kill(getpid(), SIGUSR1); // wakes the waiting main thread when serving ends by itself
        });
        int received = 0;
        sigwait(&signals, &received);
        service.stop();
        serving.join();
        // Reading served is safe once join() has returned. A SIGINT or SIGTERM gives 0 even if
        // run() returned false.
        return received == SIGUSR1 && !served ? 1 : 0;
    } catch (const std::exception& failure) {
        std::cerr << "nimbora_devservice: " << failure.what() << std::endl;
        return 1;
    }
}
