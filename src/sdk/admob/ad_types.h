#pragma once
// The value types of the AdMob stand-in: banner sizes and positions, ad requests, load errors and
// rewards.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sdk::admob {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "Top", "BottomLeft", ...
const char* AdPositionName(AdPosition position);

class AdSize {
  public:
    // Width and height in dots; a width of 0 spans the screen.
    constexpr AdSize(int width, int height) : width_(width), height_(height) {}
    constexpr int Width() const { return width_; }
    constexpr int Height() const { return height_; }
    constexpr bool IsSmartBanner() const { return width_ == 0; }
    constexpr bool operator==(const AdSize&) const = default;

    static const AdSize Banner;           // 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250
    static const AdSize SmartBanner;      // the screen's width, 50 high

  private:
    int width_;
    int height_;
};

inline constexpr AdSize AdSize::Banner{320, 50};
inline constexpr AdSize AdSize::MediumRectangle{300, 250};
inline constexpr AdSize AdSize::SmartBanner{0, 50};

// What an ad request carries for targeting. An empty request carries nothing.
class AdRequest {
  public:
    class Builder {
      public:
        Builder& AddKeyword(std::string keyword) {
            keywords_.push_back(std::move(keyword));
            return *this;
        }
        Builder& AddExtra(std::string key, std::string value) {
            extras_[std::move(key)] = std::move(value);
            return *this;
        }
        AdRequest Build() const { return AdRequest(keywords_, extras_); }

      private:
        std::vector<std::string> keywords_;
        std::map<std::string, std::string> extras_;
    };

    const std::vector<std::string>& Keywords() const { return keywords_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }
    bool IsEmpty() const { return keywords_.empty() && extras_.empty(); }

  private:
    AdRequest(std::vector<std::string> keywords, std::map<std::string, std::string> extras)
        : keywords_(std::move(keywords)), extras_(std::move(extras)) {}
    std::vector<std::string> keywords_;
    std::map<std::string, std::string> extras_;
};

// Why a load failed: "Internal error", "Invalid request", "Network Error" or "No fill".
struct AdFailedToLoadEventArgs {
    std::string Message;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

}  // namespace sdk::admob
