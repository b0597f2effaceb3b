#pragma once
// Each way of installing behaviour through a static setter: reported.
class Setters {
public:
    using Done = std::function<void(bool)>;
    typedef std::function<int()> Counter;
    static void setHandler(std::function<void()> handler);
    static void setDone(Done done);
    static void setCounter(const Setters::Counter& counter);
    static void setHost(IPanelHost* host);
    static void setSource(std::shared_ptr<ns::IRowSource> source);
    static void setSink(int id, IEventSink& sink);
    // Values, not behaviour: not reported.
    static void setLimit(int limit);
    static void setView(Setters* view);
    static void setIOMode(IOMode mode);
    void setCallback(Done done);
};
