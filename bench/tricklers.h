// Hostile clients for the scores service's load test: each sends a score's headers, then one
// body byte every 2 s, and opens again whenever the service cuts it, so that many connections
// stay open and busy the whole time. They come from many loopback addresses (127.0.0.2 on),
// a share each that stays under the service's limit per address, as a crowd of machines would.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class Tricklers {
public:
    Tricklers(int port, int count, int perAddress) : port_(port), perAddress_(perAddress), slots_(static_cast<size_t>(count)) {
        thread_ = std::thread([this] { run(); });
    }
    ~Tricklers() {
        stopping_ = true;
        thread_.join();
        for (Slot& slot : slots_)
            if (slot.fd >= 0) close(slot.fd);
    }
    Tricklers(const Tricklers&) = delete;
    Tricklers& operator=(const Tricklers&) = delete;

    int open() const { return open_; }                // connections open now
    long long reopened() const { return reopened_; }  // times the service cut one

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto byteInterval = std::chrono::seconds(2);

    struct Slot {
        int fd = -1;
        Clock::time_point nextByte;
    };

    void connectSlot(size_t index) {
        Slot& slot = slots_[index];
        slot.fd = socket(AF_INET, SOCK_STREAM, 0);
        const std::string from = "127.0." + std::to_string(index / static_cast<size_t>(perAddress_) / 250) + "." +
                                 std::to_string(2 + index / static_cast<size_t>(perAddress_) % 250);
        sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port_)), .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        static constexpr std::string_view headers =
            "POST /v1/scores HTTP/1.1\r\nHost: scores\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n";
        if (bind(slot.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(slot.fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 ||
            send(slot.fd, headers.data(), headers.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(headers.size())) {
            close(slot.fd);
            slot.fd = -1;
            return;
        }
        // Spread the bytes over the interval rather than send them all at once.
        slot.nextByte = Clock::now() + byteInterval * static_cast<long>(index % 100) / 100;
    }

    void run() {
        std::vector<pollfd> watched;
        while (!stopping_) {
            int open = 0;
            watched.clear();
            for (size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].fd < 0) connectSlot(i);
                if (slots_[i].fd >= 0) ++open;
                watched.push_back({slots_[i].fd, POLLIN, 0});
            }
            open_ = open;
            poll(watched.data(), watched.size(), 50);
            const Clock::time_point now = Clock::now();
            for (size_t i = 0; i < slots_.size(); ++i) {
                Slot& slot = slots_[i];
                if (slot.fd < 0) continue;
                bool cut = watched[i].revents & (POLLIN | POLLERR | POLLHUP);  // an answer (408, 503) or the close
                if (!cut && now >= slot.nextByte) {
                    cut = send(slot.fd, "1", 1, MSG_NOSIGNAL) != 1;
                    slot.nextByte = now + byteInterval;
                }
                if (cut) {
                    close(slot.fd);
                    slot.fd = -1;
                    ++reopened_;
                }
            }
        }
    }

    const int port_;
    const int perAddress_;
    std::vector<Slot> slots_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0};
    std::atomic<long long> reopened_{0};
    std::thread thread_;
};
