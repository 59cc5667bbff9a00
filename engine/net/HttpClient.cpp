/*
 * Sends HTTP requests through libcurl on one network thread per client and hands the replies back
 * as tasks on the main thread. Send checks a request, wraps it in a Transfer and passes it to
 * NetworkThread::Add; the thread's Run loop starts it, drives it through the multi handle and
 * turns the outcome into the HttpResponse that completes the awaited task. A followed redirect
 * takes the same path again with the same Transfer and deadline. The threads share the incoming
 * queue and stop flag under a mutex, an atomic in-flight count and a cancel flag per request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/net/SecureUrl.h"
#include "engine/net/UrlOrigin.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

std::once_flag g_curlInitialised;

// call_once makes concurrent callers wait for one initialisation. When the lambda throws, the flag
// stays unset, so a later call tries again.
void InitialiseCurl() {
    std::call_once(g_curlInitialised, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw EngineError("The HTTP library could not be initialised");
    });
}

HttpClient::Options OptionsFromSettings() {
    HttpClient::Options options;
    try {
        options.extraCaFile = Platform::DeploymentSettings()->Get("tls.ca_file");
    } catch (const EngineError&) {
        // Platform not configured (a bare test engine): only the system's authorities.
    }
    return options;
}

long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

using SteadyClock = std::chrono::steady_clock;

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The size flag comes before the code because Receive stops an oversized reply by making libcurl
// fail, and the flag is what tells the two apart. Codes not listed, such as a failed name lookup,
// count as Connection.
HttpResponse::Error Classify(CURLcode code, bool tooLarge) {
    if (tooLarge) return HttpResponse::Error::BodyProcessing;
    switch (code) {
        case CURLE_OK:
            return HttpResponse::Error::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResponse::Error::TimedOut;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpResponse::Error::InvalidUrl;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResponse::Error::BodyProcessing;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpResponse::Error::Cancelled;
        default:
            return HttpResponse::Error::Connection;
    }
}

}  // namespace

// One request on its way: what was asked, where the answer goes, and libcurl's handles.
struct HttpClient::Transfer {
    Transfer(HttpRequest request, CompletionSource<HttpResponse> source,
             std::shared_ptr<std::atomic<bool>> cancelled)
        : request(std::move(request)), source(std::move(source)), cancelled(std::move(cancelled)) {}
    // libcurl keeps raw pointers to this object and its error buffer, so it must stay at one
    // address. Moving the unique_ptr that owns it does not move the object.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The easy handle goes first because it still points to the header list, which libcurl does
    // not copy.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    void Finish(HttpResponse response) { source.TrySetResult(std::move(response)); }

    HttpRequest request;
    CompletionSource<HttpResponse> source;
    // The guard in Send sets it and DropCancelled reads it on the network thread; shared ownership
    // lets either side go first.
    std::shared_ptr<std::atomic<bool>> cancelled;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    std::size_t streamed = 0;  // bytes handed to request.onBodyPiece
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    /// The end of the request's total time, over all its redirects.
    SteadyClock::time_point deadline;
    int redirects = 0;
    std::string caFile;
    // libcurl may write here as long as the easy handle lives, so the buffer belongs to the
    // transfer. When it is empty, Finished falls back to curl_easy_strerror.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// The thread that drives every transfer of one client through a libcurl multi handle.
class HttpClient::NetworkThread {
public:
    explicit NetworkThread(Options options) : m_options(std::move(options)) {
        m_multi = curl_multi_init();
        if (!m_multi) throw EngineError("The HTTP library could not create a transfer set");
        m_thread = std::thread([this] { Run(); });
    }
    ~NetworkThread() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        // m_active belongs to the thread, so it is touched here only after the join. Each transfer
        // left gets a Cancelled reply so that its task does not hang. The easy handles leave the
        // multi handle before they are freed, and the multi handle is cleaned up last.
        for (auto& [easy, transfer] : m_active) {
            curl_multi_remove_handle(m_multi, easy);
            Cancel(*transfer, "The HTTP client was closed before the reply came");
        }
        m_active.clear();
        for (auto& transfer : m_incoming)
            Cancel(*transfer, "The HTTP client was closed before the request was sent");
        m_incoming.clear();
        curl_multi_cleanup(m_multi);
    }
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    void Add(std::unique_ptr<Transfer> transfer) {
        // Counted before the thread can see the transfer: were it counted after, a fast Complete
        // could decrement first and wrap the unsigned count.
        ++m_inFlight;
        {
            std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(transfer));
        }
        Wake();
    }
    void Wake() { curl_multi_wakeup(m_multi); }
    std::size_t inFlight() const { return m_inFlight; }

private:
    static void Cancel(Transfer& transfer, const char* why) {
        HttpResponse response;
        response.error = HttpResponse::Error::Cancelled;
        response.errorCode = CURLE_ABORTED_BY_CALLBACK;
        response.errorText = why;
        transfer.Finish(std::move(response));
    }

    // libcurl calls this on the network thread with a piece of the body. Returning a number other
    // than the piece's size makes it abort the transfer.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Tested before the piece is stored: with 100 bytes allowed and 80 held, a piece of 30 is
        // refused whole, while one of 20 still fits.
        if (transfer.received.size() + bytes > transfer.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
        }
        if (transfer.request.onBodyPiece) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            // Only a successful reply's body is the file; redirects and errors are kept as before.
            if (status >= 200 && status < 300) {
                // Streamed bytes do not enter `received`, so they need their own count against the
                // same limit. The piece that crosses it is not passed on.
                transfer.streamed += bytes;
                if (transfer.streamed > transfer.maxBodyBytes) {
                    transfer.tooLarge = true;
                    return 0;
                }
                curl_off_t announced = -1;
                curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
                std::optional<std::uint64_t> total;
                if (announced >= 0) total = static_cast<std::uint64_t>(announced);
                transfer.request.onBodyPiece(std::string_view(data, bytes), total);
                return bytes;
            }
        }
        transfer.received.append(data, bytes);
        return bytes;
    }

    // Adds the extra authority to the store the TLS library already filled with the system's.
    static CURLcode AddCaFile(CURL*, void* sslContext, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        // A file that cannot be loaded fails the connection, which Classify reports as Connection,
        // instead of going on without the authority that was asked for.
        if (!store || X509_STORE_load_file(store, transfer.caFile.c_str()) != 1)
            return CURLE_SSL_CACERT_BADFILE;
        return CURLE_OK;
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        Transfer& t = *transfer;
        t.easy = curl_easy_init();
        if (!t.easy) {
            HttpResponse response;
            response.error = HttpResponse::Error::Connection;
            response.errorCode = CURLE_FAILED_INIT;
            response.errorText = curl_easy_strerror(CURLE_FAILED_INIT);
            Complete(std::move(transfer), std::move(response));
            return;
        }
        t.maxBodyBytes = m_options.maxBodyBytes;
        CURL* easy = t.easy;
        curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, not by libcurl, which would follow them to any host and
        // send a POST's body there.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Without this libcurl may use signals to time out name lookups, which must not happen in
        // a process with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_options.extraCaFile.empty()) {
            t.caFile = m_options.extraCaFile.string();
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &NetworkThread::AddCaFile);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &t);
        }
        // The clock starts when the network thread takes the request up, not when Send queued it.
        // Follow measures what is left against this point.
        t.deadline = SteadyClock::now() + std::chrono::milliseconds(Milliseconds(t.request.timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(t.request.timeoutSeconds));
        if (t.request.connectTimeoutSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(t.request.connectTimeoutSeconds));
        if (t.request.stallSeconds > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(t.request.stallSeconds + 0.5));
        }
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetworkThread::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        SetMethodAndHeaders(t);
        Queue(std::move(transfer));
    }

    // Called by Start, and again by Follow when a POST becomes a GET. Building a new list then
    // drops the Content-Type that was added for the POST.
    static void SetMethodAndHeaders(Transfer& t) {
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : t.request.headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        if (t.request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.request.body.size()));
            // libcurl keeps this pointer and does not copy the bytes, so request.body must not
            // change while the transfer is in the multi handle. The size set above lets the body
            // contain zero bytes.
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.request.body.data());
            headers = curl_slist_append(headers, ("Content-Type: " + t.request.contentType).c_str());
        } else {
            curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
        }
        // The new list is installed before the old one is freed, so the handle does not point to
        // freed memory in between.
        curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, headers);
        if (t.headers) curl_slist_free_all(t.headers);
        t.headers = headers;
    }

    // m_active takes ownership once the multi handle has accepted the easy handle. A refusal
    // completes the transfer at once, because no message would ever come for it.
    void Queue(std::unique_ptr<Transfer> transfer) {
        CURL* easy = transfer->easy;
        if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
            HttpResponse response;
            response.error = HttpResponse::Error::Connection;
            response.errorCode = CURLE_FAILED_INIT;
            response.errorText = "The request could not be queued";
            Complete(std::move(transfer), std::move(response));
            return;
        }
        m_active.emplace(easy, std::move(transfer));
    }

    // Why a redirect to `location` is not followed; "" when it may be.
    static std::string RedirectRefusal(const Transfer& t, const std::string& location) {
        // With MaxRedirects at 5, the counts 0 to 4 let a redirect through; the sixth one finds 5
        // and is refused.
        if (t.redirects >= MaxRedirects)
            return "More than " + std::to_string(MaxRedirects) + " redirects; the last went to " + location;
        char* current = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &current);
        const std::optional<std::string> from = UrlOrigin(current ? current : t.request.url);
        const std::optional<std::string> to = UrlOrigin(location);
        // An address whose origin cannot be read is refused too. The comparison is with the
        // address just requested, which still has the first request's origin because earlier hops
        // passed this same test.
        if (!from || !to || *from != *to)
            return "Redirect refused: " + to.value_or(location) + " is another server than " +
                   from.value_or(t.request.url) + " (only the same scheme, host and port are followed)";
        return "";
    }

    // Sends the request again to `location`, in what is left of its time.
    void Follow(std::unique_ptr<Transfer> transfer, const std::string& location, long status) {
        Transfer& t = *transfer;
        ++t.redirects;
        t.received.clear();
        curl_easy_setopt(t.easy, CURLOPT_URL, location.c_str());
        // 307 and 308 keep the method and body. Otherwise the body is cleared while the handle
        // still holds its address, but the handle is outside the multi handle and is switched to
        // GET before it runs again.
        if (status != 307 && status != 308 && t.request.method == HttpRequest::Method::Post) {
            t.request.method = HttpRequest::Method::Get;
            t.request.body.clear();
            SetMethodAndHeaders(t);
        }
        // A request of 60 s whose redirect comes after 12.5 s has 47500 ms left for the next hop.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - SteadyClock::now());
        // At least a millisecond: 0 would mean no limit at all.
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, std::max<long>(1, static_cast<long>(left.count())));
        Queue(std::move(transfer));
    }

    // The reply is handed over before the count drops, so inFlight may briefly include a request
    // that already has its answer. The handles are freed before that drop.
    void Complete(std::unique_ptr<Transfer> transfer, HttpResponse response) {
        transfer->Finish(std::move(response));
        transfer.reset();
        --m_inFlight;
    }

    // Takes the handle and code by value, because removing the handle from the multi handle
    // invalidates the message they came from.
    void Finished(CURL* easy, CURLcode code) {
        auto found = m_active.find(easy);
        if (found == m_active.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        m_active.erase(found);
        curl_multi_remove_handle(m_multi, easy);

        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        char* location = nullptr;
        // A redirect status without a Location takes the ordinary path below and comes back with
        // its status and no error.
        if (code == CURLE_OK && !transfer->tooLarge && IsRedirect(response.status) &&
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            // libcurl owns `location`, and Follow gives the handle a new address, so the text is
            // copied first.
            const std::string target = location;
            std::string refusal = RedirectRefusal(*transfer, target);
            if (refusal.empty()) {
                Follow(std::move(transfer), target, response.status);
                return;
            }
            response.error = HttpResponse::Error::Redirect;
            response.errorText = std::move(refusal);
            Complete(std::move(transfer), std::move(response));
            return;
        }
        response.error = Classify(code, transfer->tooLarge);
        response.errorCode = code;
        if (transfer->tooLarge) {
            response.errorText =
                "The reply is larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            response.errorText = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
        }
        // A body cut short by an error is dropped; the caller gets the status and the error
        // without the partial bytes.
        if (response.error == HttpResponse::Error::None) response.body = std::move(transfer->received);
        Complete(std::move(transfer), std::move(response));
    }

    // The incoming queue need not be searched: Run starts what it took and calls this before
    // curl_multi_perform, so a request dropped early is removed before it is sent.
    void DropCancelled() {
        for (auto it = m_active.begin(); it != m_active.end();) {
            if (!*it->second->cancelled) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(m_multi, it->first);
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            it = m_active.erase(it);
            Cancel(*transfer, "The request was dropped by its owner");
            transfer.reset();
            --m_inFlight;
        }
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> incoming;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) return;
                // Swapping the queue out keeps the lock short; Start then runs without it and does
                // not hold up Add.
                incoming.swap(m_incoming);
            }
            for (auto& transfer : incoming) Start(std::move(transfer));
            DropCancelled();

            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finished(message->easy_handle, message->data.result);
            }
            // Sleeps until a socket is ready, a libcurl timer is due or Wake is called, for a
            // second at most. A wake that comes before the poll is remembered, so work added since
            // the swap does not wait out that second.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    Options m_options;
    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::deque<std::unique_ptr<Transfer>> m_incoming;  // guarded by m_mutex
    bool m_stopping = false;                           // guarded by m_mutex
    std::atomic<std::size_t> m_inFlight = 0;
    // Network thread only (and the destructor, after the join).
    std::map<CURL*, std::unique_ptr<Transfer>> m_active;
    std::thread m_thread;
};

namespace {

// Tells the network thread to drop a transfer whose awaiting task went away.
class CancelWhenDropped {
public:
    CancelWhenDropped(std::shared_ptr<std::atomic<bool>> cancelled, std::function<void()> wake)
        : m_cancelled(std::move(cancelled)), m_wake(std::move(wake)) {}
    CancelWhenDropped(const CancelWhenDropped&) = delete;
    CancelWhenDropped& operator=(const CancelWhenDropped&) = delete;
    // Acts when Send's coroutine frame is destroyed while still waiting. The flag is set before
    // the wake so that the thread finds it when it looks.
    ~CancelWhenDropped() {
        if (!m_armed) return;
        *m_cancelled = true;
        m_wake();
    }
    void Dismiss() { m_armed = false; }

private:
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    std::function<void()> m_wake;
    bool m_armed = true;
};

}  // namespace

HttpClient::HttpClient(Engine& engine) : HttpClient(engine.mainThread(), OptionsFromSettings()) {}

HttpClient::HttpClient(MainThreadQueue& mainThread, Options options) : m_mainThread(mainThread) {
    InitialiseCurl();
    m_network = std::make_shared<NetworkThread>(std::move(options));
}

HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(request.timeoutSeconds > 0 && request.timeoutSeconds <= HttpRequest::MaxTimeoutSeconds))
        throw EngineError("An HTTP request needs a time-out above 0 seconds and at most a day, not " +
                          std::to_string(request.timeoutSeconds) + " (" + request.url + ")");
    // Nothing the player sends (a password hash, a token, the save) crosses a network in the clear.
    if (std::string refusal = PlainHttpRefusal(request.url); !refusal.empty()) {
        HttpResponse response;
        response.error = HttpResponse::Error::InvalidUrl;
        response.errorCode = CURLE_UNSUPPORTED_PROTOCOL;
        response.errorText = std::move(refusal);
        co_return response;
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    CompletionSource<HttpResponse> source(m_mainThread);
    Task<HttpResponse> reply = source.task();
    m_network->Add(std::make_unique<Transfer>(std::move(request), std::move(source), cancelled));
    // A weak pointer, so a waiting task does not keep the network thread alive after its client is
    // gone; the wake is then skipped.
    std::function<void()> wake = [network = std::weak_ptr<NetworkThread>(m_network)] {
        if (auto alive = network.lock()) alive->Wake();
    };
    CancelWhenDropped guard(cancelled, std::move(wake));
    // No member is used after this point, so the client may be destroyed while the task waits.
    HttpResponse response = co_await reply;
    guard.Dismiss();
    co_return response;
}

// Static, so it may be called before a client exists; hence the initialisation here. The result is
// copied because libcurl's buffer must go back through curl_free.
std::string HttpClient::Escape(std::string_view text) {
    InitialiseCurl();
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw EngineError("Text could not be percent-encoded");
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// The fields a = "1 2" and b = "x&y" become a=1%202&b=x%26y. Escaping keeps a & or = inside a
// value from being read as a separator; order and duplicates are kept.
std::string HttpClient::EncodeForm(const std::vector<HttpField>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty()) form += '&';
        form += Escape(name);
        form += '=';
        form += Escape(value);
    }
    return form;
}

std::size_t HttpClient::inFlight() const { return m_network->inFlight(); }

}  // namespace engine
