<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddressInUse</name>
    <message>
        <location filename="../AddressInUse.cpp" line="+18"/>
        <source>IP地址 %1 已被设备 %2 使用，是否继续？</source>
        <translation>IP address %1 is already used by device %2. Continue?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>BatchAddressButton</name>
    <message>
        <location filename="../BatchAddressButton.cpp" line="+18"/>
        <source>批量修改IP...</source>
        <translation>Batch IP</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>BatchReaddress</name>
    <message>
        <location filename="../BatchReaddress.cpp" line="+12"/>
        <source>未生效（设备仍为旧值，可能是用户名或密码错误）</source>
        <translation>Not applied (the device kept its old values; wrong user name or password?)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设备未响应（可能正在重启，或在其他网段）</source>
        <translation>No answer from the device (restarting, or on another network?)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正在确认...</source>
        <translation>Confirming...</translation>
    </message>
</context>
<context>
    <name>CAllDeviceDlg</name>
    <message>
        <location filename="../CAllDeviceDlg.cpp" line="+38"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>IP冲突:</source>
        <translation>IP conflicts:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设备总数：0</source>
        <translation>Device count: 0</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备总数:</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+217"/>
        <source>设备配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="-216"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+76"/>
        <location line="+141"/>
        <source>批量修改IP...</source>
        <translation>Batch IP</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>设备类别</source>
        <translation>Device family</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>正在初始化设备列表...</source>
        <translation>Building the device list...</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>正在刷新设备列表...</source>
        <translation>Refreshing the device list...</translation>
    </message>
    <message>
        <location line="-125"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CBatchAddressDlg</name>
    <message>
        <location filename="../CBatchAddressDlg.cpp" line="+35"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>旧IP</source>
        <translation>Old IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新IP</source>
        <translation>New IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>等待</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正在修改...</source>
        <translation>Changing...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已确认</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>失败：</source>
        <translation>Failed: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>列表中已无此设备</source>
        <translation>Device no longer listed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>此类设备不支持批量修改</source>
        <translation>This device type has no batch change</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已跳过（无可用地址）</source>
        <translation>Skipped (no free address)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已停止（未修改）</source>
        <translation>Stopped (not changed)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>起始IP地址无效</source>
        <translation>Invalid start IP address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>子网掩码无效</source>
        <translation>Invalid subnet mask</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>网关无效</source>
        <translation>Invalid gateway</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>网关不在起始IP地址的网段内</source>
        <translation>The gateway is outside the start IP&apos;s network</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>批量修改IP</source>
        <translation>Batch change IP</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>起始IP：</source>
        <translation>Start IP:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+164"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CFamilyListPage</name>
    <message>
        <location filename="../CFamilyListPage.cpp" line="+19"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>PageTable</name>
    <message>
        <location filename="../AllDevicesRegistration.cpp" line="+10"/>
        <source>所有设备</source>
        <translation>All devices</translation>
    </message>
</context>
</TS>
