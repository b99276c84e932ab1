#pragma once

#include "engine/anim/Tweener.h"
#include "engine/ui/Color.h"

namespace engine
{

namespace ui
{
class UIProgressBar;
class UIRect;
class UIWidget;
} // namespace ui

// Fades the own alpha of the widget or panel on its object. Without one the tween runs but
// changes nothing (logged once).
class TweenAlpha final : public Tweener
{
public:
    float From() const { return _from; }
    void SetFrom(float from) { _from = from; }
    float To() const { return _to; }
    void SetTo(float to) { _to = to; }

    // The rectangle's own alpha (1 without one).
    float Value() const;
    void SetValue(float alpha);
    ui::UIRect* Rect() const;

    // Gets or adds the alpha tween on the object and starts it from the current alpha to `alpha`.
    static TweenAlpha* Begin(SceneObject& object, double duration, float alpha);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenAlpha>(*this); }

protected:
    void OnUpdate(float eased, bool finished) override;
    void ReadValues(const PropertyReader& reader) override;

private:
    float _from = 1.0f;
    float _to = 1.0f;
    bool _warned = false;
};

// Tints the widget on its object between two colours (alpha included).
class TweenColor final : public Tweener
{
public:
    const Color& From() const { return _from; }
    void SetFrom(const Color& from) { _from = from; }
    const Color& To() const { return _to; }
    void SetTo(const Color& to) { _to = to; }

    Color Value() const;
    void SetValue(const Color& color);
    ui::UIWidget* Widget() const;

    static TweenColor* Begin(SceneObject& object, double duration, const Color& color);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenColor>(*this); }

protected:
    void OnUpdate(float eased, bool finished) override;
    // "from" and "to": hex texts or [r, g, b(, a)].
    void ReadValues(const PropertyReader& reader) override;

private:
    Color _from;
    Color _to;
    bool _warned = false;
};

// Resizes one side of the widget on its object; sizes are whole units, rounded to nearest.
class TweenSize : public Tweener
{
public:
    enum class Dimension
    {
        Width,
        Height,
    };

    int From() const { return _from; }
    void SetFrom(int from) { _from = from; }
    int To() const { return _to; }
    void SetTo(int to) { _to = to; }

    int Value() const;
    void SetValue(int size);
    ui::UIWidget* Widget() const;

protected:
    explicit TweenSize(Dimension dimension) : _dimension(dimension) {}
    void OnUpdate(float eased, bool finished) override;
    void ReadValues(const PropertyReader& reader) override;

    // The shared part of the Begin functions.
    void BeginFromCurrent(double duration, int to);

private:
    Dimension _dimension;
    int _from = 100;
    int _to = 100;
    bool _warned = false;
};

class TweenWidth final : public TweenSize
{
public:
    TweenWidth() : TweenSize(Dimension::Width) {}
    static TweenWidth* Begin(ui::UIWidget& widget, double duration, int width);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenWidth>(*this); }
};

class TweenHeight final : public TweenSize
{
public:
    TweenHeight() : TweenSize(Dimension::Height) {}
    static TweenHeight* Begin(ui::UIWidget& widget, double duration, int height);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenHeight>(*this); }
};

// Moves the value (0..1) of the progress bar or slider on its object, telling its listeners at
// every step as a change by hand would.
class TweenSliderValue final : public Tweener
{
public:
    float From() const { return _from; }
    void SetFrom(float from) { _from = from; }
    float To() const { return _to; }
    void SetTo(float to) { _to = to; }

    float Value() const;
    void SetValue(float value);
    ui::UIProgressBar* Bar() const;

    static TweenSliderValue* Begin(SceneObject& object, double duration, float value);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenSliderValue>(*this); }

protected:
    void OnUpdate(float eased, bool finished) override;
    void ReadValues(const PropertyReader& reader) override;

private:
    float _from = 0.0f;
    float _to = 1.0f;
    bool _warned = false;
};

} // namespace engine
