#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/ChatType.h"

#include <cstdint>
#include <string>
#include <vector>

// The match chat. This form keeps the lines it was given.
class ChattingManager : public Ingame_Panel<ChattingManager>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable | PanelOptions::OpenableAfterEndGame); }

public:
    struct Line
    {
        std::string nickname;
        std::string text;
        ChatType type = ChatType::NONE;
        int32_t subType = 0;
    };

    void ChatTextAdd(const std::string& nickname, const std::string& text, ChatType type, int32_t subType)
    {
        _lines.push_back({nickname, text, type, subType});
    }
    [[nodiscard]] const std::vector<Line>& p_lines() const { return _lines; }

private:
    std::vector<Line> _lines;
};
