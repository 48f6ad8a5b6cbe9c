/*
 * Carries requests from the main thread to libcurl and their answers back, known to the worker
 * only by a number. send gives the caller a request object, keeps a weak reference under a new id
 * and queues the call; the worker's loop turns queued calls into transfers, drives them and queues
 * a response for each finished one. poll matches responses to ids, completes the requests still
 * held and passes on the ids of dropped ones. The worker never touches an HttpRequest, so those
 * objects need no lock.
 */
#include "engine/net/curl_http_client.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/net/web_address.h"

namespace engine {
namespace {

// One transfer, owned by the worker thread from start to end.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    HttpResponse response;
    // libcurl keeps only the pointer to this list, so it has to outlive the easy handle's use of
    // it.
    curl_slist* requestHeaders = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    // Called once per header line: "Date: Mon\r\n" is stored as {"date", "Mon"}, and the blank
    // line that closes the headers has no colon and is skipped. Returning less than the full byte
    // count would make libcurl abort the transfer.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& response = static_cast<Transfer*>(self)->response;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            response.headers.clear();  // an interim answer (100 Continue) came first
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string name = trimmedHeaderText(line.substr(0, colon));
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            response.headers.emplace_back(std::move(name), trimmedHeaderText(line.substr(colon + 1)));
        }
        return size * count;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& response = static_cast<Transfer*>(self)->response;
        const std::size_t bytes = size * count;
        // With 60000 bytes held and 16384 arriving, 5536 are kept to reach 65536 and the transfer
        // stops. A body of exactly 65536 bytes passes untruncated.
        if (response.body.size() + bytes > HttpResponse::kMaxBodyBytes) {
            response.body.append(data, HttpResponse::kMaxBodyBytes - response.body.size());
            response.bodyTruncated = true;
            return 0;  // ends the transfer: the rest is not wanted
        }
        response.body.append(data, bytes);
        return bytes;
    }
};

void initialiseCurlOnce() {
    // send calls this before it creates a worker, so libcurl's global state is ready before any
    // thread uses it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The worker thread and what it shares with the main thread (under the mutex).
class CurlHttpClient::Worker {
public:
    Worker() : multi_(curl_multi_init()) {
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // The worker may be sleeping in curl_multi_poll; without the wakeup the join could last
        // until that poll times out. The multi handle is freed only after the join, since the
        // worker uses it to its last step.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void start(RequestId id, Call call) {
        {
            std::lock_guard lock(mutex_);
            starts_.emplace_back(id, std::move(call));
        }
        // A wakeup sent while the worker is not polling makes its next poll return at once, so a
        // call queued just after the worker emptied the queue is not left waiting.
        curl_multi_wakeup(multi_);
    }

    void abandon(const std::vector<RequestId>& ids) {
        {
            std::lock_guard lock(mutex_);
            abandons_.insert(abandons_.end(), ids.begin(), ids.end());
        }
        curl_multi_wakeup(multi_);
    }

    // Swaps the finished answers into `out` (emptied first), so neither side allocates.
    void takeAnswers(std::vector<std::pair<RequestId, HttpResponse>>& out) {
        // Old responses are destroyed before the lock is taken, which keeps the worker from
        // waiting on that.
        out.clear();
        std::lock_guard lock(mutex_);
        out.swap(answers_);
    }

private:
    void run() {
        std::vector<std::pair<RequestId, Call>> starts;
        std::vector<RequestId> abandons;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // The local vectors are empty here, so the swap takes all queued work and hands
                // back their capacity; the lock is not held while libcurl works.
                starts.swap(starts_);
                abandons.swap(abandons_);
            }
            // Starts go before abandons: a request started and dropped between two rounds must
            // already be in transfers_ for end to find it.
            for (auto& [id, call] : starts) begin(id, call);
            starts.clear();
            for (RequestId id : abandons) end(id);
            abandons.clear();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                // Gives back the pointer that begin stored with CURLOPT_PRIVATE.
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                // The result is passed by value because finish removes the easy handle, after
                // which libcurl's message is no longer valid.
                finish(*transfer, message->data.result);
            }
            // Sleeps until a socket is ready, a libcurl timer is due, a wakeup comes or one second
            // has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Easy handles still in flight must leave the multi handle before the destructor cleans it
        // up.
        for (auto& transfer : transfers_) release(*transfer);
    }

    void begin(RequestId id, const Call& call) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = id;
        CURL* easy = transfer->easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, call.url.c_str());
        if (call.post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(call.body.size()));
            // libcurl copies the body here, using the size set just before, so the body may hold
            // zero bytes and the Call can be cleared once begin returns. Set in the other order,
            // the length would come from the first zero byte.
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, call.body.c_str());
            transfer->requestHeaders = curl_slist_append(transfer->requestHeaders, "Content-Type: application/json");
            for (const auto& [name, value] : call.headers)
                transfer->requestHeaders = curl_slist_append(transfer->requestHeaders, (name + ": " + value).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->requestHeaders);
        }
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
        // Keeps libcurl from using signals for its timeouts, which are unsuited to a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A proxy from the environment is fine for the internet, never for this machine.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Abandoning a transfer must not wait for a name lookup still running.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Stackorama");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi_, easy);
        // The callbacks and the error buffer hold raw pointers into the Transfer; owning it
        // through unique_ptr keeps its address fixed when the vector grows or erases.
        transfers_.push_back(std::move(transfer));
    }

    void finish(Transfer& transfer, CURLcode result) {
        HttpResponse& response = transfer.response;
        // onBody stops an overlong body by returning 0, which libcurl reports as a write error.
        // That case still counts as an answer, with its real status and the first part of the
        // body.
        const bool cappedBody = result == CURLE_WRITE_ERROR && response.bodyTruncated;
        if (result == CURLE_OK || cappedBody) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
        } else {
            response.status = 0;
            response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
        }
        if (response.status == 0 && response.error.empty()) response.error = "no answer";
        {
            std::lock_guard lock(mutex_);
            answers_.emplace_back(transfer.id, std::move(response));
        }
        // Destroys the transfer, so the reference must not be used after this call.
        end(transfer.id);
    }

    void end(RequestId id) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
        // An abandon can arrive after its transfer has finished and gone; there is then nothing
        // left to end.
        if (it == transfers_.end()) return;
        release(**it);
        transfers_.erase(it);
    }

    void release(Transfer& transfer) {
        curl_multi_remove_handle(multi_, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.requestHeaders);
    }

    CURLM* multi_;
    std::thread thread_;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only

    std::mutex mutex_;
    // This flag and the three queues below are shared by both threads and are read or written only
    // with mutex_ held.
    bool stopping_ = false;
    std::vector<std::pair<RequestId, Call>> starts_;
    std::vector<RequestId> abandons_;
    std::vector<std::pair<RequestId, HttpResponse>> answers_;
};

CurlHttpClient::CurlHttpClient(Engine& engine) : HttpClient(engine) {}

// Defined here because destroying the unique_ptr needs the complete Worker type.
CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<HttpRequest> CurlHttpClient::get(const std::string& url) { return send({url}); }

std::shared_ptr<HttpRequest> CurlHttpClient::post(const std::string& url, std::string body, HttpHeaders headers) {
    return send({url, true, std::move(body), std::move(headers)});
}

std::shared_ptr<HttpRequest> CurlHttpClient::send(Call call) {
    auto request = std::make_shared<HttpRequest>(call.url);
    if (!isWebAddress(call.url)) {
        // Held by a strong reference until poll completes it, so the caller gets an unfinished
        // request back for a bad address too.
        refused_.push_back(request);
        return request;
    }
    if (!worker_) {
        initialiseCurlOnce();
        worker_ = std::make_unique<Worker>();
    }
    // Ids count up from 1 and are not reused, so a late answer cannot reach a newer request.
    const RequestId id = ++lastId_;
    inFlight_.emplace(id, request);
    worker_->start(id, std::move(call));
    return request;
}

void CurlHttpClient::poll() {
    for (auto& request : refused_) {
        HttpResponse response;
        response.error = "not an http or https address";
        request->finish(std::move(response));
    }
    refused_.clear();
    if (!worker_) return;
    worker_->takeAnswers(answers_);
    for (auto& [id, response] : answers_) {
        auto it = inFlight_.find(id);
        // An answer queued before its abandon was handled arrives for an id already erased, and is
        // dropped.
        if (it == inFlight_.end()) continue;
        if (auto request = it->second.lock()) request->finish(std::move(response));
        inFlight_.erase(it);
    }
    abandoned_.clear();
    // Runs after the answers are handed out, so only requests still without one are abandoned.
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        if (it->second.expired()) {
            abandoned_.push_back(it->first);
            it = inFlight_.erase(it);
        } else {
            ++it;
        }
    }
    if (!abandoned_.empty()) worker_->abandon(abandoned_);
}

}  // namespace engine
